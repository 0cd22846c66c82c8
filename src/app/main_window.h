#pragma once

// The main window: menus, the tool row, the work area, the right tool panel,
// the timeline strip and the status bar. It turns widget events into Editor
// calls and shows what the Editor reports; controls carry their objectNames.
//
// Sources by concern: main_window.cpp (state shown, key map, command
// dispatch), main_window_layout.cpp (building the controls),
// main_window_edit.cpp (vertex tools, selection and undo in the work area), main_window_file.cpp
// (open, save, exit, texture conversion, about), main_window_view.cpp (camera, view toggles,
// geosets), main_window_filled.cpp (surface and textured views, team colour and shading).

#include <QMainWindow>
#include <QString>

#include "app/russian_texts.h"
#include "edit/editor.h"

class QLabel;
class QScrollArea;
class QFrame;

namespace tarkel::app {

class WorkArea;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Editor& GetEditor() { return editor_; }
  WorkArea* GetWorkArea() { return workArea_; }

  // Start-up with a model named on the command line: no file dialog.
  void OpenFromCommandLine(const QString& path);
  // Messages go to standard error instead of message boxes (screenshots).
  void SetMessagesToStandardError(bool on) { messagesToStandardError_ = on; }

  // Runs a command as its key, menu item or button does (when enabled).
  void RunCommand(CommandId id);

  // --- commands (main_window_file.cpp) ---
  void N2Click();      // open
  void StrlS1Click();  // save
  void N13Click();     // save as
  void WoW1Click();    // convert a WoW texture
  void N14Click();     // about
  void N19Click();     // insert a 3DS mesh

  // --- filled views (main_window_filled.cpp) ---
  void N15Click();  // surface view
  void N16Click();  // textured view on and off
  // The team colour by its name in the list, as the command line gives it;
  // an unknown name becomes "Красный". The view stays as it is.
  void ChooseTeamColour(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // main_window_layout.cpp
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

  // main_window.cpp
  void ApplyCommandStates();
  void EnterModelLoadedState();
  void ShowToolPanel();
  void ShowCameraFields();
  void ShowStatus(const QString& text);
  void ShowLabels();
  void FillGeosetLists();
  bool HandleKeyPress(QKeyEvent* event);
  void ConnectCommands();

  // main_window_edit.cpp
  void ConnectVertexTools();
  void ChooseTool(MouseTool tool);
  // After any edit: the picture, labels, command states and fields.
  // A drag of a vertex tool keeps the textured view; everything else shows
  // the wireframe again.
  void AfterEdit(bool toolDrag = false);
  // After a command that may have something to say.
  void ReportEdit(EditNotice notice);
  void ShowVertexTools();
  void ToolFieldsExit();

  // main_window_file.cpp
  void OpenModel(const QString& path);
  bool SaveModel();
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
  void cb_objChange();
  void cb_showallClick();
  void cb_colorChange();
  void Redraw();

  // main_window_filled.cpp
  void ConnectFilledViews();
  void ShowTexturedView();
  void cb_lightClick();
  void RedrawCurrentView();

  template <class T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

  Editor editor_;
  WorkArea* workArea_ = nullptr;
  QWidget* client_ = nullptr;
  QWidget* toolRow_ = nullptr;
  QWidget* glWorkArea_ = nullptr;
  QScrollArea* rightPanel_ = nullptr;
  QFrame* timeline_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* waitPanel_ = nullptr;
  QLabel* viewName_ = nullptr;
  bool messagesToStandardError_ = false;
};

}  // namespace tarkel::app
