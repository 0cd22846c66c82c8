#include "app/main_window.h"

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
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "app/key_names.h"
#include "app/tool_graphics.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

// Which controls each command state enables.
struct EnabledBinding {
  const char* Name;
  bool CommandStates::*State;
};

constexpr EnabledBinding kEnabledBindings[] = {
    {"N2", &CommandStates::Open},
    {"sb_open", &CommandStates::Open},
    {"StrlS1", &CommandStates::Save},
    {"sb_save", &CommandStates::Save},
    {"N13", &CommandStates::Save},
    {"N10", &CommandStates::EditMenu},
    {"N11", &CommandStates::ViewMenu},
    {"N18", &CommandStates::ModulesMenu},
    {"sb_cross", &CommandStates::ViewTools},
    {"sb_zoom", &CommandStates::ViewTools},
    {"sb_rot", &CommandStates::ViewTools},
    {"sb_move", &CommandStates::ViewTools},
    {"l_teamcolor", &CommandStates::ViewTools},
    {"cb_color", &CommandStates::ViewTools},
    {"cb_light", &CommandStates::ViewTools},
    {"CtrlZ1", &CommandStates::Undo},
    {"sb_undo", &CommandStates::Undo},
    {"CtrlA1", &CommandStates::SelectAll},
    {"CtrlC1", &CommandStates::Copy},
    {"sb_copy", &CommandStates::Copy},
    {"CtrlV1", &CommandStates::Paste},
    {"sb_paste", &CommandStates::Paste},
    {"N17", &CommandStates::SpecialPaste},
    {"N19", &CommandStates::InsertFromFile},
    {"b_tex", &CommandStates::TextureEditor},
    {"F21", &CommandStates::TextureEditor},
    {"sb_del", &CommandStates::DeleteVertices},
    {"b_hide", &CommandStates::Hide},
    {"b_showall", &CommandStates::ShowAll},
    {"sb_imove", &CommandStates::MoveVertices},
    {"sb_irot", &CommandStates::RotateVertices},
    {"sb_izoom", &CommandStates::ScaleVertices},
    {"sb_mirror", &CommandStates::Mirror},
    {"b_collapse", &CommandStates::Collapse},
    {"b_weld", &CommandStates::Weld},
    {"b_extrude", &CommandStates::Extrude},
    {"sb_triangle", &CommandStates::Triangle},
};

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
  BuildMenus();
  BuildToolRow(client_);
  BuildWorkArea(client_);
  BuildRightPanel(client_);
  BuildTimeline(client_);

  QStatusBar* status = statusBar();
  status->setObjectName(QStringLiteral("status"));
  status->setSizeGripEnabled(false);
  statusText_ = new QLabel(Text(Phrase::StatusReady), status);
  statusText_->setObjectName(QStringLiteral("status_text"));
  status->addWidget(statusText_, 1);

  ConnectViewControls();
  ConnectFilledViews();
  connect(Control<QAction>("N2"), &QAction::triggered, this, &MainWindow::N2Click);
  connect(Control<QToolButton>("sb_open"), &QToolButton::clicked, this, &MainWindow::N2Click);
  connect(Control<QAction>("StrlS1"), &QAction::triggered, this, &MainWindow::StrlS1Click);
  connect(Control<QToolButton>("sb_save"), &QToolButton::clicked, this, &MainWindow::StrlS1Click);
  connect(Control<QAction>("N13"), &QAction::triggered, this, &MainWindow::N13Click);
  connect(Control<QAction>("WoW1"), &QAction::triggered, this, &MainWindow::WoW1Click);
  connect(Control<QAction>("N14"), &QAction::triggered, this, &MainWindow::N14Click);

  client_->installEventFilter(this);
  qApp->installEventFilter(this);
  resize(800, 581);
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // The work area frees its lists through the editor, which must outlive it.
  delete workArea_;
}

void MainWindow::OpenFromCommandLine(const QString& path) {
  OpenModel(path);
}

void MainWindow::ApplyCommandStates() {
  const CommandStates states = editor_.CommandStates();
  for (const EnabledBinding& binding : kEnabledBindings) {
    if (QObject* control = findChild<QObject*>(QString::fromLatin1(binding.Name))) {
      SetEnabled(control, states.*binding.State);
    }
  }
  ShowLabels();
}

void MainWindow::ShowLabels() {
  const CommandStates states = editor_.CommandStates();
  Control<QLabel>("l_vcount")
      ->setText(Text(Phrase::VertexCountPrefix) + QString::number(states.VertexCount));
  Control<QLabel>("l_vselect")
      ->setText(Text(Phrase::SelectedCountPrefix) + QString::number(states.SelectedCount));
  Control<QLabel>("l_vhide")->setText(Text(Phrase::HiddenCountPrefix) +
                                      QString::number(states.HiddenCount));
}

void MainWindow::FillGeosetLists() {
  const auto count = static_cast<int>(editor_.GetModel().Geosets.size());
  auto* geosets = Control<QComboBox>("cb_obj");
  auto* visible = Control<QListWidget>("clb_geolist");
  const QSignalBlocker quietGeosets(geosets);
  const QSignalBlocker quietVisible(visible);
  geosets->clear();
  visible->clear();
  for (int i = 1; i <= count; ++i) {
    geosets->addItem(QString::number(i));
    auto* item = new QListWidgetItem(QString::number(i), visible);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  geosets->setCurrentIndex(editor_.CurrentGeoset() - 1);
}

void MainWindow::EnterModelLoadedState() {
  setWindowTitle(Text(Phrase::LoadedCaptionPrefix) +
                 QFile::decodeName(editor_.ModelPath().c_str()));
  viewName_->setText(QStringLiteral("Перспектива"));
  viewName_->show();
  viewName_->raise();
  Control<QComboBox>("cb_objtype")->setCurrentIndex(0);
  FillGeosetLists();
  Control<QToolButton>("sb_cross")->setChecked(true);
  Control<QToolButton>("sb_select")->setChecked(true);
  rightPanel_->show();
  SetViewTool(ViewTool::Work);
  ApplyCommandStates();
  workArea_->RedrawScene();
  workArea_->ShowView();
}

void MainWindow::ShowStatus(const QString& text) {
  // One line: a line break in a status text reads as a space.
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  statusText_->setText(line);
}

void MainWindow::ShowToolPanel() {
  const ViewTool tool = editor_.CurrentViewTool();
  const bool work = tool == ViewTool::Work;
  const bool camera = tool == ViewTool::Rotate || tool == ViewTool::Shift;
  Control<QWidget>("pn_instr")->setVisible(work);
  Control<QWidget>("pn_objs")->setVisible(work);
  Control<QWidget>("pn_zoom")->setVisible(tool == ViewTool::Zoom);
  Control<QWidget>("pn_stat")->setVisible(camera);
  if (camera) {
    Control<QLabel>("Label1")->setText(
        Text(tool == ViewTool::Rotate ? Phrase::RotateTitle : Phrase::ShiftTitle));
    Control<QWidget>("ed_z")->setVisible(tool == ViewTool::Rotate);
    Control<QWidget>("l_statz")->setVisible(tool == ViewTool::Rotate);
  }
  ShowCameraFields();
  switch (tool) {
    case ViewTool::Work:
      ShowStatus(Text(Phrase::StatusWork));
      workArea_->unsetCursor();
      break;
    case ViewTool::Zoom:
      ShowStatus(Text(Phrase::StatusZoom));
      workArea_->setCursor(ZoomCursor());
      break;
    case ViewTool::Rotate:
      ShowStatus(Text(Phrase::StatusRotate));
      workArea_->setCursor(RotateCursor());
      break;
    case ViewTool::Shift:
      ShowStatus(Text(Phrase::StatusShift));
      workArea_->setCursor(Qt::PointingHandCursor);
      break;
  }
}

bool MainWindow::HandleKeyPress(QKeyEvent* event) {
  if (event->isAutoRepeat()) return false;  // the latch swallows these anyway
  const KeyCommand command =
      editor_.KeyDown(ShortcutKeyOf(*event), ModifiersOf(event->modifiers()));
  if (command == KeyCommand::None) return false;
  // Commands that open dialogs run after the key event is done.
  QTimer::singleShot(0, this, [this, command] { RunKeyCommand(command); });
  return false;
}

void MainWindow::RunKeyCommand(KeyCommand command) {
  switch (command) {
    case KeyCommand::Open:
      N2Click();
      break;
    case KeyCommand::Save:
      StrlS1Click();
      break;
    case KeyCommand::SurfaceView:
      N15Click();
      break;
    case KeyCommand::TexturedView:
      N16Click();
      break;
    case KeyCommand::Undo:
    case KeyCommand::Copy:
    case KeyCommand::Paste:
    case KeyCommand::SelectAll:
    case KeyCommand::TextureEditor:
    case KeyCommand::AnimationEditor:
    case KeyCommand::VertexEditor:
    case KeyCommand::None:
      // These commands arrive with the issues that give them behaviour.
      break;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    LayOutClientArea();
    return false;
  }
  if (event->type() == QEvent::KeyRelease) {
    // Any key let go anywhere ends the latch, also inside a dialog.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) editor_.KeyUp();
    return false;
  }
  if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
    // The window sees every key before its controls; the key then goes on
    // to the focused control as usual.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) {
      return HandleKeyPress(static_cast<QKeyEvent*>(event));
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tarkel::app
