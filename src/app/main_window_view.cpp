// The camera tools, presets and fields, the mouse in the work area, the wheel
// anywhere over the window, the view toggles, the geoset list and the team
// colour.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "app/main_window.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

// The keys held with a pointer event, and whether a button other than the
// one the event is about is down.
PointerModifiers PointerModifiersOf(const QMouseEvent& event) {
  PointerModifiers modifiers;
  modifiers.Shift = event.modifiers().testFlag(Qt::ShiftModifier);
  modifiers.Ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  modifiers.Alt = event.modifiers().testFlag(Qt::AltModifier);
  modifiers.OtherButton = (event.buttons() & ~event.button()) != Qt::NoButton;
  return modifiers;
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

struct CameraFieldControl {
  const char* Name;
  CameraField Field;
};

constexpr CameraFieldControl kCameraFields[] = {{"ed_x", CameraField::X},
                                                {"ed_y", CameraField::Y},
                                                {"ed_z", CameraField::Z},
                                                {"ed_zoom", CameraField::Zoom}};

}  // namespace

void MainWindow::ConnectViewControls() {
  const std::pair<const char*, ViewTool> tools[] = {{"sb_cross", ViewTool::Work},
                                                    {"sb_animcross", ViewTool::Work},
                                                    {"sb_zoom", ViewTool::Zoom},
                                                    {"sb_rot", ViewTool::Rotate},
                                                    {"sb_move", ViewTool::Shift}};
  for (const auto& [name, tool] : tools) {
    connect(Control<QToolButton>(name), &QToolButton::clicked, this,
            [this, tool = tool] { SetViewTool(tool); });
  }

  const std::pair<const char*, ViewPreset> presets[] = {
      {"N3", ViewPreset::Left},   {"N4", ViewPreset::Right}, {"N5", ViewPreset::Top},
      {"N6", ViewPreset::Bottom}, {"N7", ViewPreset::Front}, {"N8", ViewPreset::Back},
      {"N9", ViewPreset::Reset}};
  for (const auto& [name, preset] : presets) {
    connect(Control<QAction>(name), &QAction::triggered, this,
            [this, preset = preset] { ApplyViewPreset(preset); });
  }
  connect(viewName_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { controls_.pm_view->popup(viewName_->mapToGlobal(at)); });

  for (const CameraFieldControl& control : kCameraFields) {
    QLineEdit* edit = Control<QLineEdit>(control.Name);
    cameraFields_.push_back(edit);
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, field = control.Field] { CameraFieldExit(field, edit->text()); });
  }

  const std::pair<const char*, bool ViewOptions::*> toggles[] = {
      {"N12", &ViewOptions::FineGrid},
      {"XZ1", &ViewOptions::GridXZ},
      {"YZ1", &ViewOptions::GridYZ},
      {"XY1", &ViewOptions::GridXY},
      {"XYZ1", &ViewOptions::AxisHighlight}};
  for (const auto& [name, flag] : toggles) {
    connect(Control<QAction>(name), &QAction::toggled, this, [this, flag = flag](bool on) {
      editor_.SetViewToggle(flag, on);
      Redraw();
    });
  }
  // Hidden geosets matter to the filled views alone, which stay shown.
  connect(Control<QAction>("HiddenGeosets1"), &QAction::toggled, this, [this](bool on) {
    editor_.SetViewToggle(&ViewOptions::ShowHiddenGeosets, on);
    RedrawCurrentView();
  });

  // The marks of the model's other objects are drawn over every view, which
  // stays shown.
  const std::pair<const char*, bool ViewOptions::*> marks[] = {
      {"Attachments1", &ViewOptions::ShowAttachments},
      {"Lights1", &ViewOptions::ShowLights},
      {"Cameras1", &ViewOptions::ShowCameras},
      {"CollisionShapes1", &ViewOptions::ShowCollisionShapes},
      {"EventObjects1", &ViewOptions::ShowEventObjects},
      {"Emitters1", &ViewOptions::ShowEmitters}};
  for (const auto& [name, flag] : marks) {
    connect(Control<QAction>(name), &QAction::toggled, this, [this, flag = flag](bool on) {
      editor_.SetViewToggle(flag, on);
      workArea_->update();
    });
  }

  connect(workArea_, &WorkArea::MousePressed, this, &MainWindow::OnMousePressed);
  connect(workArea_, &WorkArea::MouseMoved, this, &MainWindow::OnMouseMoved);
  connect(workArea_, &WorkArea::MouseReleased, this, &MainWindow::OnMouseReleased);

  auto* geosets = controls_.cb_obj;
  connect(geosets, &QComboBox::activated, this, &MainWindow::SwitchGeosetFromList);
  connect(geosets->lineEdit(), &QLineEdit::editingFinished, this, [this, geosets] {
    // Leaving the list without typing is no change of geoset.
    if (geosets->lineEdit()->isModified()) SwitchGeosetFromList();
  });
  connect(controls_.cb_showall, &QCheckBox::clicked, this, &MainWindow::ApplyGeosetVisibility);
  connect(controls_.clb_geolist, &QListWidget::itemChanged, this,
          &MainWindow::ApplyGeosetVisibility);
  auto* colour = controls_.cb_color;
  connect(colour, &QComboBox::activated, this, &MainWindow::ApplyChosenTeamColour);
  connect(colour->lineEdit(), &QLineEdit::editingFinished, this, [this, colour] {
    // Enter on a name of the list has chosen it already, through "activated";
    // a name typed and left, or one the list lacks, arrives here.
    if (colour->lineEdit()->text() != colour->itemText(colour->currentIndex()))
      ApplyChosenTeamColour();
  });
}

void MainWindow::SetViewTool(ViewTool tool) {
  editor_.SetViewTool(tool);
  ShowToolPanel();
}

void MainWindow::ApplyViewPreset(ViewPreset preset) {
  if (!editor_.HasModel()) return;
  editor_.ApplyPreset(preset);
  ShowCameraFields();
  workArea_->update();
}

void MainWindow::ShowCameraFields() {
  for (std::size_t i = 0; i < cameraFields_.size(); ++i) {
    const std::optional<int> value = editor_.CameraFieldValue(kCameraFields[i].Field);
    cameraFields_[i]->setText(value ? QString::number(*value) : QString());
  }
  // Every change of the camera comes here, and turns the axes on screen.
  ShowPlaneButtons();
}

void MainWindow::CameraFieldExit(CameraField field, const QString& text) {
  if (editor_.HasModel() && editor_.EnterCameraField(field, text.toStdString())) {
    workArea_->update();
  }
  // An accepted value is shown as the camera now holds it, a refused one
  // gives way to the value the camera kept.
  ShowCameraFields();
}

void MainWindow::OnMousePressed(QMouseEvent* event) {
  const std::optional<MouseButton> button = ButtonOf(event->button());
  if (!button || !editor_.HasModel()) return;
  const QPoint at = event->position().toPoint();
  ShowPointerOutcome(editor_.MousePress(*button, at.x(), at.y(), PointerModifiersOf(*event)));
}

void MainWindow::OnMouseMoved(QMouseEvent* event) {
  if (!editor_.HasModel()) return;
  const QPoint at = event->position().toPoint();
  ShowPointerOutcome(editor_.MouseMove(at.x(), at.y(), PointerModifiersOf(*event)));
}

void MainWindow::OnMouseReleased(QMouseEvent* event) {
  const std::optional<MouseButton> button = ButtonOf(event->button());
  if (!button) return;
  const QPoint at = event->position().toPoint();
  ShowPointerOutcome(editor_.MouseRelease(*button, at.x(), at.y(), PointerModifiersOf(*event)));
}

void MainWindow::ShowPointerOutcome(const PointerOutcome& outcome) {
  if (outcome.Camera != CameraChange::None) ShowCameraFields();
  if (outcome.Edited) {
    AfterEdit();
  } else if (outcome.Camera != CameraChange::None || outcome.RubberBand) {
    workArea_->update();
  }
}

bool MainWindow::WheelTurned(QObject* watched, QWheelEvent* event) {
  const auto* widget = qobject_cast<QWidget*>(watched);
  const int angle = event->angleDelta().y();
  if (widget == nullptr || widget->window() != this || !editor_.HasModel() || angle == 0) {
    return false;
  }
  const QWidget* focus = focusWidget();
  if (focus != nullptr && (focus->objectName() == QStringLiteral("cb_bonelist") ||
                           focus->objectName() == QStringLiteral("cb_animlist"))) {
    // A focused bone or sequence list keeps the wheel; turned elsewhere it
    // neither zooms nor moves another control.
    return widget != focus && !focus->isAncestorOf(widget);
  }
  editor_.Wheel(angle);
  ShowCameraFields();
  workArea_->update();
  event->accept();
  return true;
}

void MainWindow::Redraw() {
  if (!editor_.HasModel()) return;
  editor_.SetViewMode(ViewMode::Wireframe);
  workArea_->update();
}

void MainWindow::SwitchGeosetFromList() {
  viewName_->setFocus();
  auto* geosets = controls_.cb_obj;
  geosets->lineEdit()->setModified(false);
  // A label of the list stands for its geoset; anything else typed is read
  // as a geoset number.
  const QString text = geosets->currentText();
  const int listed = geosets->findText(text);
  const std::string number =
      listed >= 0 ? std::to_string(listed + 1) : text.trimmed().toStdString();
  MakeGeosetCurrent(number);
  const QSignalBlocker quiet(geosets);
  geosets->setCurrentIndex(editor_.CurrentGeoset() - 1);
  geosets->setEditText(geosets->itemText(editor_.CurrentGeoset() - 1));
}

bool MainWindow::MakeGeosetCurrent(const std::string& number) {
  if (!editor_.SwitchGeoset(number)) return false;
  editor_.SetTool(MouseTool::SelectVertices);
  AfterEdit();
  return true;
}

void MainWindow::ApplyGeosetVisibility() {
  const bool showOthers = controls_.cb_showall->isChecked();
  auto* list = controls_.clb_geolist;
  list->setEnabled(showOthers);
  viewName_->setFocus();
  std::vector<bool> visible;
  for (int i = 0; i < list->count(); ++i) {
    visible.push_back(list->item(i)->checkState() == Qt::Checked);
  }
  editor_.ShowGeosets(showOthers, visible);
  RedrawCurrentView();
}

void MainWindow::ApplyChosenTeamColour() {
  viewName_->setFocus();
  ChooseTeamColour(controls_.cb_color->currentText());
  // The textures are composed anew with the colour, whichever view was shown.
  ShowTexturedView();
}

}  // namespace tarkel::app
