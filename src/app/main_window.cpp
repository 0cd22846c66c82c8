/*
 * Builds the main window with the layout builders, finds the controls it keeps by objectName, and
 * wires them to the Editor. After that it mirrors the Editor's state: ApplyCommandStates enables
 * each control from CommandStates, ShowToolPanel shows the panels and cursor for the module and
 * view tool, and the labels and geoset lists are refilled from the model. Keys reach the Editor
 * through an application-wide event filter, which turns a press into a command run on the next
 * event-loop pass. RunCommand runs the Editor's own command functions and handles the dialog and
 * view commands itself. The builders must run before FindControls and the Connect calls, because
 * those look controls up by name.
 */
#include "app/main_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "app/file_history.h"
#include "app/key_names.h"
#include "app/model_panel.h"
#include "app/russian_model_texts.h"
#include "app/state_controls.h"
#include "app/tool_graphics.h"
#include "app/work_area.h"
#include "edit/model_tree/model_tree.h"

namespace tarkel::app {

namespace {

// Controls that belong to one module; panels of the work tool show only
// while it is chosen (the camera tools show their own panels instead).
struct ModuleControl {
  // ShowToolPanel pairs row i with moduleWidgets_[i], and FindControls fills that vector in this
  // table's order.
  const char* Name;
  bool InVertexEditor;
  bool InAnimationEditor;
  // A work panel shows only while the work tool is chosen, even within its own module.
  bool WorkPanel;
};

// The sequence panel, the bone panels and the pose copy buttons are shown
// by ShowBonePanel, which knows whether bones are being edited.
constexpr ModuleControl kModuleControls[] = {
    {"sb_open", true, false, false},     {"sb_cross", true, false, false},
    {"sb_undo", true, false, false},     {"sb_copy", true, false, false},
    {"sb_paste", true, false, false},    {"b_hide", true, false, false},
    {"b_showall", true, false, false},   {"sb_animcross", false, true, false},
    {"sb_animundo", false, true, false}, {"pn_anim", false, true, false},
    {"pn_instr", true, false, true},     {"pn_objs", true, true, true},
};

// A control the user types text into.
bool TakesText(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget) != nullptr) return true;
  if (qobject_cast<const QAbstractSpinBox*>(widget) != nullptr) return true;
  // An editable combo box takes typed text; a plain one does not.
  const auto* list = qobject_cast<const QComboBox*>(widget);
  return list != nullptr && list->isEditable();
}

// A menu is switched both as a widget and through the menuAction that stands for it in its parent
// menu or bar. Objects of any other type are left unchanged.
void SetEnabled(QObject* control, bool enabled) {
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setEnabled(enabled);
    menu->menuAction()->setEnabled(enabled);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setEnabled(enabled);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setEnabled(enabled);
  }
}

}  // namespace

// The build steps create every named control, so FindControls and the Connect calls must come
// after them.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frm1"));
  setWindowTitle(Text(Phrase::WindowCaption));
  // The layout is designed for a narrow 8-point interface font.
  QFont small = font();
  small.setPointSize(8);
  small.setStretch(QFont::SemiCondensed);
  setFont(small);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client_);
  BuildCommandActions();
  BuildMenus();
  BuildToolRow(client_);
  BuildWorkArea(client_);
  BuildRightPanel(client_);
  BuildTimeline(client_);
  BuildModelPanel();
  FindControls();

  QStatusBar* status = statusBar();
  status->setObjectName(QStringLiteral("status"));
  status->setSizeGripEnabled(false);
  statusText_ = new QLabel(Text(Phrase::StatusReady), status);
  statusText_->setObjectName(QStringLiteral("status_text"));
  status->addWidget(statusText_, 1);

  ConnectCommandButtons();
  ConnectViewControls();
  ConnectFilledViews();
  ConnectVertexTools();
  ConnectAnimationEditor();
  ConnectSequencePanel();
  ConnectBonePanel();
  ConnectPlaneButtons();
  connect(controls_.WoW1, &QAction::triggered, this, &MainWindow::ConvertWowTexture);
  connect(controls_.GameData1, &QAction::triggered, this, &MainWindow::EditGameDataSources);
  connect(controls_.N14, &QAction::triggered, this, &MainWindow::ShowAbout);
  // Each recent-file item is found by its RecentFileItemName, so BuildMenus must have created
  // kRecentFileCount of them. The lambda captures the slot index, not a path, so the item opens
  // whatever file that slot holds when it is triggered.
  for (int i = 0; i < kRecentFileCount; ++i) {
    recentFileItems_.push_back(findChild<QAction*>(RecentFileItemName(i)));
    connect(recentFileItems_.back(), &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
  }
  ShowRecentFiles();
  connect(controls_.Exit1, &QAction::triggered, this, &QWidget::close);
  // Not a command of the editor's key table: leaving works in every state.
  auto* exit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  // Holding Ctrl+Q closes the window once, not once per auto-repeat.
  exit->setAutoRepeat(false);
  connect(exit, &QShortcut::activated, this, &QWidget::close);
  setAcceptDrops(true);

  // The client's filter re-lays out the area on resize. The application-wide filter sees every key
  // and wheel event, including those in dialogs, and the destructor removes it.
  client_->installEventFilter(this);
  qApp->installEventFilter(this);
  resize(800, 581);
}

void MainWindow::FindControls() {
  for (const CommandInfo& command : Commands()) {
    // Each enabledBy_ entry pairs an object with a pointer to the CommandStates member that
    // enables it. The command actions come first, then the controls of the state table.
    enabledBy_.emplace_back(commandActions_.at(command.Id), command.Enabled);
  }
  for (const StateControl& control : StateControlTable()) {
    enabledBy_.emplace_back(Control<QObject>(control.Name), control.State);
  }
  for (const ModuleControl& control : kModuleControls) {
    moduleWidgets_.push_back(Control<QWidget>(control.Name));
  }
  controls_.sb_cross = Control<QToolButton>("sb_cross");
  controls_.sb_animcross = Control<QToolButton>("sb_animcross");
  controls_.b_animCreate = Control<QPushButton>("b_animCreate");
  controls_.b_animDelete = Control<QPushButton>("b_animDelete");
  controls_.cb_animlist = Control<QComboBox>("cb_animlist");
  controls_.cb_bonelist = Control<QComboBox>("cb_bonelist");
  controls_.cb_color = Control<QComboBox>("cb_color");
  controls_.cb_FPS = Control<QCheckBox>("cb_FPS");
  controls_.cb_invisible = Control<QCheckBox>("cb_invisible");
  controls_.cb_light = Control<QCheckBox>("cb_light");
  controls_.cb_nonlooping = Control<QCheckBox>("cb_nonlooping");
  controls_.cb_obj = Control<QComboBox>("cb_obj");
  controls_.cb_objtype = Control<QComboBox>("cb_objtype");
  controls_.cb_showall = Control<QCheckBox>("cb_showall");
  controls_.cb_UseMoveSpeed = Control<QCheckBox>("cb_UseMoveSpeed");
  controls_.cb_UseRarity = Control<QCheckBox>("cb_UseRarity");
  controls_.clb_geolist = Control<QListWidget>("clb_geolist");
  controls_.ed_fnum = Control<QLineEdit>("ed_fnum");
  controls_.ed_FPS = Control<QLineEdit>("ed_FPS");
  controls_.ed_maxframe = Control<QLineEdit>("ed_maxframe");
  controls_.ed_minframe = Control<QLineEdit>("ed_minframe");
  controls_.ed_MoveSpeed = Control<QLineEdit>("ed_MoveSpeed");
  controls_.ed_rarity = Control<QLineEdit>("ed_rarity");
  controls_.ed_z = Control<QWidget>("ed_z");
  controls_.Exit1 = Control<QAction>("Exit1");
  controls_.GameData1 = Control<QAction>("GameData1");
  controls_.l_fnum = Control<QWidget>("l_fnum");
  controls_.l_MaxFrame = Control<QLabel>("l_MaxFrame");
  controls_.l_statz = Control<QWidget>("l_statz");
  controls_.l_vcount = Control<QLabel>("l_vcount");
  controls_.l_vhide = Control<QLabel>("l_vhide");
  controls_.l_vselect = Control<QLabel>("l_vselect");
  controls_.Label1 = Control<QLabel>("Label1");
  controls_.Label30 = Control<QLabel>("Label30");
  controls_.lb_bones = Control<QListWidget>("lb_bones");
  controls_.MissingTextures1 = Control<QAction>("MissingTextures1");
  controls_.N14 = Control<QAction>("N14");
  controls_.pm_frames = Control<QMenu>("pm_frames");
  controls_.pm_view = Control<QMenu>("pm_view");
  controls_.pn_alpha01 = Control<QWidget>("pn_alpha01");
  controls_.pn_boneedit = Control<QWidget>("pn_boneedit");
  controls_.pn_listbones = Control<QWidget>("pn_listbones");
  controls_.pn_MoveSpeed = Control<QWidget>("pn_MoveSpeed");
  controls_.pn_rarity = Control<QWidget>("pn_rarity");
  controls_.pn_seq = Control<QWidget>("pn_seq");
  controls_.pn_stat = Control<QWidget>("pn_stat");
  controls_.pn_zoom = Control<QWidget>("pn_zoom");
  controls_.sb_animcopy = Control<QWidget>("sb_animcopy");
  controls_.sb_animpaste = Control<QWidget>("sb_animpaste");
  controls_.sb_play = Control<QToolButton>("sb_play");
  controls_.sb_stop = Control<QToolButton>("sb_stop");
  controls_.UpDown1 = Control<QSpinBox>("UpDown1");
  controls_.WoW1 = Control<QAction>("WoW1");
}

MainWindow::~MainWindow() {
  // Removed first, because the filter points at this window and the window's children are about to
  // be torn down.
  qApp->removeEventFilter(this);
  // The work area frees its lists through the editor, which must outlive it.
  delete workArea_;
}

void MainWindow::OpenFromCommandLine(const QString& path) {
  OpenModel(path);
}

void MainWindow::ConnectCommandButtons() {
  for (const CommandInfo& command : Commands()) {
    QAction* action = commandActions_.at(command.Id);
    // From here on, each button mirrors its action's enabled flag and triggers the action when
    // clicked, so a button and a menu item run the same handler. Null entries in Buttons are
    // skipped.
    for (const char* name : command.Buttons) {
      if (name == nullptr) continue;
      auto* button = Control<QAbstractButton>(name);
      // The current flag is copied here because enabledChanged only reports later changes.
      button->setEnabled(action->isEnabled());
      connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
      connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    }
  }
}

void MainWindow::ApplyCommandStates() {
  // First: the node the tree chooses is the one the node commands act on.
  FollowModelPanel();
  // Read after the tree has followed, so the states reflect its chosen node. Each enabledBy_ pair
  // then reads its own member through the member pointer.
  const CommandStates states = editor_.CommandStates();
  for (const auto& [control, state] : enabledBy_) SetEnabled(control, states.*state);
  ShowLabels();
  ShowVertexTools();
  ShowPlaneButtons();
  ShowBonePanel();
  if (editor_.HasModel()) ShowToolStatus();
}

void MainWindow::ShowLabels() {
  const CommandStates states = editor_.CommandStates();
  controls_.l_vcount->setText(Text(Phrase::VertexCountPrefix) +
                              QString::number(states.VertexCount));
  controls_.l_vselect->setText(Text(Phrase::SelectedCountPrefix) +
                               QString::number(states.SelectedCount));
  controls_.l_vhide->setText(Text(Phrase::HiddenCountPrefix) + QString::number(states.HiddenCount));
}

QStringList MainWindow::GeosetLabels() const {
  const Model& model = editor_.GetModel();
  QStringList labels;
  for (std::size_t i = 0; i < model.Geosets.size(); ++i) {
    // Index i is labelled with number i + 1, so index 2 shows as 3.
    const auto index = static_cast<int32_t>(i);
    labels.push_back(ModelEntryLabel(
        {{ModelEntryKind::Geoset, index, -1}, index + 1, GeosetFileName(model, index), 0, {}}));
  }
  return labels;
}

void MainWindow::FillGeosetLists() {
  const QStringList labels = GeosetLabels();
  const Model& model = editor_.GetModel();
  auto* geosets = controls_.cb_obj;
  auto* visible = controls_.clb_geolist;
  // The blockers stop the clearing, refilling and check states below from firing the lists' change
  // handlers, so a refill is not taken as the user choosing a geoset or its visibility.
  const QSignalBlocker quietGeosets(geosets);
  const QSignalBlocker quietVisible(visible);
  geosets->clear();
  visible->clear();
  geosets->addItems(labels);
  for (int i = 0; i < labels.size(); ++i) {
    auto* item = new QListWidgetItem(labels[i], visible);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The list shows the flags, which travel with their geosets when one is
    // deleted, pasted or brought back.
    const bool shown = model.Geosets[static_cast<std::size_t>(i)].Derived.GeosetVisible;
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
  }
  // CurrentGeoset counts from 1 and the combo box from 0, so geoset 3 becomes row 2.
  geosets->setCurrentIndex(editor_.CurrentGeoset() - 1);
  geosets->setEnabled(!labels.isEmpty());
}

void MainWindow::EnterModelLoadedState() {
  setWindowTitle(Text(Phrase::LoadedCaptionPrefix) +
                 QFile::decodeName(editor_.ModelPath().c_str()));
  viewName_->setText(QStringLiteral("Перспектива"));
  viewName_->show();
  // raise puts the label above its siblings, so the work area it overlaps does not hide it.
  viewName_->raise();
  controls_.cb_objtype->setCurrentIndex(0);
  FillGeosetLists();
  rightPanel_->show();
  ShowModule();
  FindSpawnedModels();
  workArea_->setFocus();
}

void MainWindow::ShowStatus(const QString& text) {
  // One line: a line break in a status text reads as a space.
  QString line = text;
  // Only CR LF pairs are replaced here.
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  statusText_->setText(line);
}

void MainWindow::ShowToolPanel() {
  const ViewTool tool = editor_.CurrentViewTool();
  const bool work = tool == ViewTool::Work;
  const bool camera = tool == ViewTool::Rotate || tool == ViewTool::Shift;
  const bool animation = editor_.CurrentModule() == EditorModule::AnimationEditor;
  // A row shows when it belongs to the current module and, for a work panel, only while the work
  // tool is chosen. For example, pn_instr shows in the vertex editor with the work tool and hides
  // under zoom.
  for (std::size_t i = 0; i < moduleWidgets_.size(); ++i) {
    const ModuleControl& control = kModuleControls[i];
    const bool inModule = animation ? control.InAnimationEditor : control.InVertexEditor;
    moduleWidgets_[i]->setVisible(inModule && (work || !control.WorkPanel));
  }
  controls_.pn_zoom->setVisible(tool == ViewTool::Zoom);
  controls_.pn_stat->setVisible(camera);
  if (camera) {
    controls_.Label1->setText(
        Text(tool == ViewTool::Rotate ? Phrase::RotateTitle : Phrase::ShiftTitle));
    // The Z field and its label belong to rotation only; under the shift tool both are hidden.
    controls_.ed_z->setVisible(tool == ViewTool::Rotate);
    controls_.l_statz->setVisible(tool == ViewTool::Rotate);
  }
  ShowCameraFields();
  ShowBonePanel();
  ShowToolStatus();
  // The timeline comes and goes with the animation editor.
  LayOutClientArea();
  switch (tool) {
    case ViewTool::Work:
      workArea_->unsetCursor();
      break;
    case ViewTool::Zoom:
      workArea_->setCursor(ZoomCursor());
      break;
    case ViewTool::Rotate:
      workArea_->setCursor(RotateCursor());
      break;
    case ViewTool::Shift:
      workArea_->setCursor(Qt::PointingHandCursor);
      break;
  }
}

void MainWindow::ShowToolStatus() {
  switch (editor_.CurrentViewTool()) {
    case ViewTool::Work:
      // In the vertex editor with no geoset the work tool has nothing to act on, so the status
      // says so instead of showing the tool hint.
      if (editor_.CurrentModule() == EditorModule::VertexEditor && !editor_.HasGeoset()) {
        ShowStatus(Text(Phrase::StatusNoGeosets));
      } else {
        ShowStatus(WorkToolStatus(editor_.CurrentTool()));
      }
      return;
    case ViewTool::Zoom:
      ShowStatus(Text(Phrase::StatusZoom));
      return;
    case ViewTool::Rotate:
      ShowStatus(Text(Phrase::StatusRotate));
      return;
    case ViewTool::Shift:
      ShowStatus(Text(Phrase::StatusShift));
      return;
  }
}

bool MainWindow::HandleKeyPress(QKeyEvent* event, const QWidget* receiver) {
  if (event->isAutoRepeat()) return false;  // the latch swallows these anyway
  // KeyDown receives the physical key from ShortcutKeyOf, so shortcuts also work under a Cyrillic
  // layout.
  const std::optional<CommandId> command =
      editor_.KeyDown(ShortcutKeyOf(*event), ModifiersOf(event->modifiers()));
  if (!command) return false;
  // Ctrl+A in a text field selects its text, as everywhere else.
  if (*command == CommandId::SelectAll && TakesText(receiver)) return false;
  // Commands that open dialogs run after the key event is done. The key goes
  // to the command's handler, not through its action: the editor has just
  // judged it enabled, and the action's flag may not have caught up with
  // edits made outside the window.
  QTimer::singleShot(0, this, [this, id = *command] { RunCommand(id); });
  // Always false: the key still reaches the focused control, even when it started a command.
  return false;
}

void MainWindow::RunCommand(CommandId id) {
  // A command reaches here from a key, a menu item or a button; whichever
  // it was, a disabled command does nothing.
  const CommandInfo& command = CommandInfoOf(id);
  // The enabled flag is read fresh from the Editor through the member pointer in CommandInfo, not
  // from the action.
  if (!(editor_.CommandStates().*command.Enabled)) return;
  // A command with a Run function is the Editor's own, and what it reports is shown through
  // ReportEdit.
  if (command.Run != nullptr) {
    ReportEdit(command.Run(editor_));
    return;
  }
  // The commands that open dialogs, ask first or change what the window shows.
  switch (id) {
    case CommandId::Open:
      ChooseModelToOpen();
      break;
    case CommandId::Save:
      SaveCurrentModel();
      break;
    case CommandId::SaveAs:
      ChooseNameAndSave();
      break;
    case CommandId::SurfaceView:
      ShowSurfaceView();
      break;
    case CommandId::TexturedView:
      SwitchToTexturedView();
      break;
    case CommandId::FitModel:
      // FitModel moves the camera, so the camera fields and the picture are refreshed after it.
      editor_.FitModel();
      ShowCameraFields();
      workArea_->update();
      break;
    case CommandId::SelectTool:
    // NodeVertexTool chooses the same vertex selection tool as SelectTool.
    case CommandId::NodeVertexTool:
      ChooseTool(MouseTool::SelectVertices);
      break;
    case CommandId::MoveTool:
      ChooseTool(MouseTool::MoveVertices);
      break;
    case CommandId::RotateTool:
      ChooseTool(MouseTool::RotateVertices);
      break;
    case CommandId::ScaleTool:
      ChooseTool(MouseTool::ScaleVertices);
      break;
    case CommandId::NodePickTool:
      ChooseTool(MouseTool::SelectNodes);
      break;
    case CommandId::NodeMoveTool:
      ChooseTool(MouseTool::MoveBone);
      break;
    case CommandId::NodeRotateTool:
      ChooseTool(MouseTool::RotateBone);
      break;
    case CommandId::InsertFromFile:
      InsertThreeDsMesh();
      break;
    case CommandId::VertexEditor:
      EnterModule(EditorModule::VertexEditor);
      break;
    case CommandId::AnimationEditor:
      EnterModule(EditorModule::AnimationEditor);
      break;
    case CommandId::ClearKeys:
      ClearKeysInRange();
      break;
    case CommandId::TextureEditor:
      OpenTextureMapEditor();
      break;
    case CommandId::CreateBone:
    case CommandId::CreateHelper:
    case CommandId::CreateAttachment:
    case CommandId::CreateEventObject:
    case CommandId::CreateCollisionShape:
    case CommandId::DeleteNode:
    case CommandId::RenameNode:
    case CommandId::DuplicateNode:
      RunNodeCommand(id);
      break;
    default:
      break;  // the editor runs the others alone
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    // After the layout, false lets the resize go on to the client as usual.
    LayOutClientArea();
    return false;
  }
  // Every wheel event in the application passes through WheelTurned. Returning its result consumes
  // the event when it was used.
  if (event->type() == QEvent::Wheel) return WheelTurned(watched, static_cast<QWheelEvent*>(event));
  if (event->type() == QEvent::KeyRelease) {
    // Any key let go anywhere ends the latch, also inside a dialog.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) editor_.KeyUp();
    return false;
  }
  // While a modal dialog is open, key presses are not mapped to commands, so shortcuts do not act
  // behind the dialog.
  if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
    // The window sees every key before its controls; the key then goes on
    // to the focused control as usual.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets inside this window count; keys typed in another top-level window are left to
    // it.
    if (widget != nullptr && widget->window() == this) {
      return HandleKeyPress(static_cast<QKeyEvent*>(event), widget);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tarkel::app
