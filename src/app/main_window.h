#pragma once

// The main window: menus, the tool row, the work area, the right tool panel,
// the timeline strip and the status bar. It turns widget events into Editor
// calls and shows what the Editor reports; controls carry their objectNames.
//
// Sources by concern: main_window.cpp (state shown, key map, command
// dispatch), main_window_layout.cpp (building the controls),
// main_window_edit.cpp (vertex tools, selection and undo in the work area), main_window_file.cpp
// (open, save, exit, texture conversion, about), main_window_view.cpp (camera, view toggles,
// geosets), main_window_filled.cpp (surface and textured views, team colour and shading),
// main_window_animation.cpp (the modules, the timeline and playback), main_window_sequences.cpp
// (the sequence panel of the animation editor), main_window_recent.cpp (recent files and
// files dropped on the window), main_window_planes.cpp (the working-plane buttons),
// main_window_model.cpp (the "Модель" dock).

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/russian_texts.h"
#include "app/start_options.h"
#include "edit/editor.h"
#include "edit/model_tree/model_tree.h"
#include "gamedata/game_data.h"
#include "textures/texture_loading.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QScrollArea;
class QFrame;
class QTimer;

namespace tarkel::app {

class ModelPanel;
class TextureMapDialog;
class WorkArea;
class TimelineStrip;

// The objectName of the "Файл" menu's item for recent file `index` (0-based).
QString RecentFileItemName(int index);

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Editor& GetEditor() { return editor_; }
  WorkArea* GetWorkArea() { return workArea_; }

  // The session's start: settings, game data and what the command line
  // asks for (main_window_start.cpp); the window shows itself.
  void Start(const StartOptions& options);
  // Start-up with a model named on the command line: no file dialog.
  void OpenFromCommandLine(const QString& path);
  // The game data: the settings' sources, then `commandLine`'s (--data and
  // TARKEL_DATA, which override them); sources left out are reported once.
  void UseGameData(const QStringList& commandLine);
  // Messages go to standard error instead of message boxes (screenshots).
  void SetMessagesToStandardError(bool on) { messagesToStandardError_ = on; }

  // Runs a command as its key, menu item or button does (when enabled).
  void RunCommand(CommandId id);

  // --- commands (main_window_file.cpp) ---
  void ChooseModelToOpen();
  void SaveCurrentModel();
  void ChooseNameAndSave();
  void ConvertWowTexture();
  void ShowAbout();
  void InsertThreeDsMesh();
  // "Игровые данные...": the data-sources dialog.
  void EditGameDataSources();

  // The texture-map editor, modal (main_window_texture_map.cpp).
  void OpenTextureMapEditor();

  // --- filled views (main_window_filled.cpp) ---
  void ShowSurfaceView();
  void SwitchToTexturedView();
  // The team colour by its name in the list, as the command line gives it;
  // an unknown name becomes "Красный". The view stays as it is.
  void ChooseTeamColour(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // main_window_layout.cpp
  // One action per command row: its menu item, triggered by its buttons;
  // its keys run the same handler (HandleKeyPress).
  void BuildCommandActions();
  void CommandItem(QMenu* menu, CommandId id, const QString& caption);
  void BuildMenus();
  void BuildToolRow(QWidget* client);
  void BuildWorkArea(QWidget* client);
  void BuildRightPanel(QWidget* client);
  QFrame* BuildCameraPanels(QWidget* panel);
  QFrame* BuildInstrumentPanel(QWidget* panel);
  QFrame* BuildObjectsPanel(QWidget* panel);
  QFrame* BuildSequencePanel(QWidget* panel);
  QFrame* BuildBonePanel(QWidget* panel);
  QFrame* BuildBoneListPanel(QWidget* panel);
  void BuildTimeline(QWidget* client);
  void LayOutClientArea();
  void LayOutTimeline(int width);

  // main_window.cpp
  void ApplyCommandStates();
  void EnterModelLoadedState();
  void ShowToolPanel();
  // The status bar: the hint of the module's tool, or of the camera tool.
  void ShowToolStatus();
  void ShowCameraFields();
  void ShowStatus(const QString& text);
  void ShowLabels();
  void FillGeosetLists();
  // "3 — Footman.blp" for each geoset: its number and first texture, so that
  // geosets can be told apart wherever they are listed.
  QStringList GeosetLabels() const;
  // A key pressed over `receiver`, which the key goes on to.
  bool HandleKeyPress(QKeyEvent* event, const QWidget* receiver);
  void ConnectCommandButtons();

  // main_window_edit.cpp
  void ConnectVertexTools();
  void ChooseTool(MouseTool tool);
  // After any edit, undo and redo: the picture in the view mode shown, the
  // labels, command states and fields, and the animation editor's panels.
  void AfterEdit();
  // Shows `text` in a field unless the user is typing there.
  static void ShowFieldText(QLineEdit* field, const QString& text);
  // After a command that may have something to say.
  void ReportEdit(EditNotice notice);
  void ShowVertexTools();
  void ApplyToolFields();

  // main_window_planes.cpp
  void ConnectPlaneButtons();
  // The plane chosen for each tool set, and the hints for the camera of the
  // moment.
  void ShowPlaneButtons();

  // main_window_file.cpp
  void OpenModel(const QString& path);
  // Whether the open model may be left: unmodified, or its changes saved
  // (Yes) or dropped (No) after `question`; Cancel or a failed save keep it.
  bool ChangesSettled(Question question);
  bool SaveModel();
  bool SaveModelAs();
  // Where file dialogs start: the open model's folder, else the last one used.
  QString DialogFolder() const;
  // A message box (or a line on standard error); the button pressed. The
  // keys belong to the work area again once it closes.
  int Report(const Message& message, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

  // main_window_view.cpp
  void ConnectViewControls();
  void SetViewTool(ViewTool tool);
  void ApplyViewPreset(ViewPreset preset);
  void CameraFieldExit(CameraField field, const QString& text);
  void OnMousePressed(QMouseEvent* event);
  void OnMouseMoved(QMouseEvent* event);
  void OnMouseReleased(QMouseEvent* event);
  void ShowPointerOutcome(const PointerOutcome& outcome);
  // A wheel turned over any control of the window; true when it was used.
  bool WheelTurned(QObject* watched, QWheelEvent* event);
  void SwitchGeosetFromList();
  // The geoset numbered `number` (as typed) becomes current, as the geoset
  // list makes it; false, and nothing changed, for a number it does not take.
  bool MakeGeosetCurrent(const std::string& number);
  void ApplyGeosetVisibility();
  void ApplyChosenTeamColour();
  void Redraw();

  // main_window_recent.cpp
  void ShowRecentFiles();
  // A recent file that is gone leaves the list with a message.
  void OpenRecentFile(int index);
  // A model opened or saved as `path` heads the recent files.
  void RememberOpened(const QString& path);

  // main_window_model.cpp
  // The "Модель" dock and its "Вид" item, shown as the settings remember.
  void BuildModelPanel();
  // An entry chosen in the tree: its geoset becomes current, a bone or
  // helper is chosen in bone editing.
  void ChooseModelEntry(const ModelEntryId& id);
  // The tree follows the window's choices; the node it then chooses, if
  // any, is highlighted in the views and is the one the node commands take.
  void FollowModelPanel();
  // The node commands: a node created below the tree's chosen node, or the
  // chosen node deleted, renamed in place or duplicated.
  void RunNodeCommand(CommandId id);
  void RenameNode(NodeHandle node, const QString& name);
  void ReparentNode(NodeHandle node, std::optional<NodeHandle> parent);
  // False, and the reason in the status bar, when the command was refused.
  bool NodeEditDone(const NodeEditResult& result);
  // Shows the dock, as its "Вид" item does.
  void ShowModelPanel();

  // main_window_keys.cpp
  // The key editor's edits and the timeline's dragged stamps run on the
  // editor, a refusal told in the status bar; the timeline marks the keys
  // selected in the editor.
  void ConnectKeyEditor();

  // main_window_game_data.cpp
  // The model chosen from the models an archive lists; empty when none was.
  QString ChooseModelInArchive(const QString& archive);

  // main_window_filled.cpp
  void ConnectFilledViews();
  // The textures are loaded anew; those missing are reported once per model.
  void ShowTexturedView();
  // "Отсутствующие текстуры...": the textures looked for again and reported.
  void ReportMissingTextures();
  // Every texture's pixels under a team colour, found as the textured view
  // finds them; the textures that could not be used.
  std::vector<TextureReportEntry> LoadTexturePixels(TeamColor colour, TexturePixels& pixels);
  // The models the particle emitters spawn, found as textures are; those
  // missing are told once in the status bar.
  void FindSpawnedModels();
  void ApplyLighting();
  void RedrawCurrentView();

  // main_window_animation.cpp
  void ConnectAnimationEditor();
  // F1 and F3: nothing when the module is active already.
  void EnterModule(EditorModule module);
  // The controls of the current module, its work tool chosen.
  void ShowModule();
  // The timeline, the frame and the sequence panel, in the animation editor.
  void ShowAnimation();
  void ShowFrame();
  // The play and stop buttons, the timer and the step, as the editor plays.
  void ShowPlayback();
  void TogglePlayback();
  void PlaybackTimeout();

  // main_window_bones.cpp
  void ConnectBonePanel();
  // The bone panel, its fields and lists, and which panel of the animation
  // editor shows.
  void ShowBonePanel();
  void ClearKeysInRange();  // the timeline's "Очистить"

  // main_window_sequences.cpp
  void ConnectSequencePanel();
  void ShowSequencePanel();
  void cb_animlistChange(int index);
  void RenameChosenSequence();
  void DeleteChosenSequence();

  template <class T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

  Editor editor_;
  WorkArea* workArea_ = nullptr;
  TimelineStrip* timelineStrip_ = nullptr;
  ModelPanel* modelPanel_ = nullptr;
  QTimer* playbackTimer_ = nullptr;
  QElapsedTimer playbackClock_;
  QWidget* client_ = nullptr;
  QWidget* toolRow_ = nullptr;
  QWidget* glWorkArea_ = nullptr;
  QScrollArea* rightPanel_ = nullptr;
  QFrame* timeline_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* waitPanel_ = nullptr;
  QLabel* viewName_ = nullptr;
  bool messagesToStandardError_ = false;
  uint64_t textureReportShownFor_ = 0;  // the ModelGeneration whose missing textures were told
  std::shared_ptr<TextureMapDialog> texMapDialog_;  // made at its first opening
  GameData gameData_;
  // The controls the window works with after it is built, found once by
  // name (their objectNames) when it is built.
  struct Controls {
    QToolButton* sb_animcross = nullptr;
    QToolButton* sb_cross = nullptr;
    QPushButton* b_animCreate = nullptr;
    QPushButton* b_animDelete = nullptr;
    QComboBox* cb_animlist = nullptr;
    QComboBox* cb_bonelist = nullptr;
    QComboBox* cb_color = nullptr;
    QCheckBox* cb_FPS = nullptr;
    QCheckBox* cb_invisible = nullptr;
    QCheckBox* cb_light = nullptr;
    QCheckBox* cb_nonlooping = nullptr;
    QComboBox* cb_obj = nullptr;
    QComboBox* cb_objtype = nullptr;
    QCheckBox* cb_showall = nullptr;
    QCheckBox* cb_UseMoveSpeed = nullptr;
    QCheckBox* cb_UseRarity = nullptr;
    QListWidget* clb_geolist = nullptr;
    QLineEdit* ed_fnum = nullptr;
    QLineEdit* ed_FPS = nullptr;
    QLineEdit* ed_maxframe = nullptr;
    QLineEdit* ed_minframe = nullptr;
    QLineEdit* ed_MoveSpeed = nullptr;
    QLineEdit* ed_rarity = nullptr;
    QWidget* ed_z = nullptr;
    QAction* Exit1 = nullptr;
    QAction* GameData1 = nullptr;
    QWidget* l_fnum = nullptr;
    QLabel* l_MaxFrame = nullptr;
    QWidget* l_statz = nullptr;
    QLabel* l_vcount = nullptr;
    QLabel* l_vhide = nullptr;
    QLabel* l_vselect = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label30 = nullptr;
    QListWidget* lb_bones = nullptr;
    QAction* MissingTextures1 = nullptr;
    QAction* N14 = nullptr;
    QMenu* pm_frames = nullptr;
    QMenu* pm_view = nullptr;
    QWidget* pn_alpha01 = nullptr;
    QWidget* pn_boneedit = nullptr;
    QWidget* pn_listbones = nullptr;
    QWidget* pn_MoveSpeed = nullptr;
    QWidget* pn_rarity = nullptr;
    QWidget* pn_seq = nullptr;
    QWidget* pn_stat = nullptr;
    QWidget* pn_zoom = nullptr;
    QWidget* sb_animcopy = nullptr;
    QWidget* sb_animpaste = nullptr;
    QToolButton* sb_play = nullptr;
    QToolButton* sb_stop = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QAction* WoW1 = nullptr;
  };
  Controls controls_;
  void FindControls();
  // Controls named in tables, found when the window is built, in their
  // tables' order.
  std::vector<std::pair<QObject*, bool CommandStates::*>> enabledBy_;
  std::vector<QWidget*> moduleWidgets_;
  std::vector<QLineEdit*> toolFields_;
  std::vector<QToolButton*> toolButtons_;
  std::vector<QLineEdit*> boneFields_;
  std::vector<QToolButton*> boneToolButtons_;
  std::vector<QLineEdit*> cameraFields_;
  std::vector<std::array<QRadioButton*, 2>> planeRadios_;  // vertex tools', bone tools'
  std::vector<QWidget*> sequenceControls_;                 // shown while a sequence is chosen
  std::unordered_map<CommandId, QAction*> commandActions_;
  std::vector<QAction*> recentFileItems_;  // "Файл": the recent files, newest first
  QStringList commandLineData_;            // UseGameData's
};

}  // namespace tarkel::app
