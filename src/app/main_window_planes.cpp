// The working-plane buttons of the vertex tools and of the bone tools: the
// plane each stands for, shown as the editor holds it, and hints that say
// where the plane's axes point on screen in the view of the moment.

#include <QRadioButton>

#include "app/main_window.h"
#include "edit/selection/plane_travel.h"

namespace tarkel::app {

namespace {

struct PlaneButton {
  const char* VertexName;
  const char* BoneName;
  WorkPlane Plane;
};

constexpr PlaneButton kPlaneButtons[] = {{"rb_xy", "rb_bxy", WorkPlane::XY},
                                         {"rb_xz", "rb_bxz", WorkPlane::XZ},
                                         {"rb_yz", "rb_byz", WorkPlane::YZ},
                                         {"rb_screen", "rb_bscreen", WorkPlane::Screen}};

}  // namespace

void MainWindow::ConnectPlaneButtons() {
  for (const PlaneButton& button : kPlaneButtons) {
    planeRadios_.push_back(
        {Control<QRadioButton>(button.VertexName), Control<QRadioButton>(button.BoneName)});
    connect(planeRadios_.back()[0], &QRadioButton::toggled, this,
            [this, plane = button.Plane](bool on) {
              if (!on) return;
              editor_.SetWorkPlane(plane);
              ApplyCommandStates();
            });
    connect(planeRadios_.back()[1], &QRadioButton::toggled, this,
            [this, plane = button.Plane](bool on) {
              if (!on) return;
              editor_.SetBonePlane(plane);
              ApplyCommandStates();
            });
  }
}

void MainWindow::ShowPlaneButtons() {
  const std::array<ScreenDirection, 3> axes = editor_.AxisDirections();
  const WorkPlane facing = PlaneFacingViewer(editor_.Projector());
  for (std::size_t i = 0; i < planeRadios_.size(); ++i) {
    const PlaneButton& button = kPlaneButtons[i];
    const QString hint = PlaneHint(button.Plane, axes, facing);
    const std::pair<QRadioButton*, WorkPlane> shown[] = {
        {planeRadios_[i][0], editor_.CurrentWorkPlane()},
        {planeRadios_[i][1], editor_.BonePlane()}};
    for (const auto& [radio, chosen] : shown) {
      radio->setToolTip(hint);
      const QSignalBlocker quiet(radio);
      radio->setChecked(chosen == button.Plane);
    }
  }
}

}  // namespace tarkel::app
