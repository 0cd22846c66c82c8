#include "edit/view/work_area_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarkel {

namespace {

// What the camera frames: every vertex, or for an effect, which has none,
// the pivots its emitters and bones turn about.
std::vector<Vec3> FramedPoints(const Model& model) {
  std::vector<Vec3> points;
  for (const TGeoset& geoset : model.Geosets) {
    points.insert(points.end(), geoset.Vertices.begin(), geoset.Vertices.end());
  }
  if (points.empty()) points = model.PivotPoints;
  return points;
}

// The middle of the box the finite points fill; the origin without any.
Vec3 BoxCentre(const std::vector<Vec3>& points) {
  Vec3 low{};
  Vec3 high{};
  bool any = false;
  for (const Vec3& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      low[axis] = any ? std::min(low[axis], p[axis]) : p[axis];
      high[axis] = any ? std::max(high[axis], p[axis]) : p[axis];
    }
    any = true;
  }
  return (low + high) * 0.5f;
}

}  // namespace

ViewMatrices WorkAreaView::Matrices() const {
  const float described = dragDepth_ ? kDragDepthScale : kViewDepthScale;
  return CameraMatrices(camera_, viewport_.Aspect(), std::min(described, fittedDepthScale_));
}

void WorkAreaView::Open(const Model& model) {
  tool_ = ViewTool::Work;
  drag_ = ViewDrag{};
  Reset(model);
  dragDepth_ = false;
}

void WorkAreaView::ApplyPreset(ViewPreset preset, const Model& model) {
  if (preset == ViewPreset::Reset) {
    Reset(model);
  } else {
    tarkel::ApplyPreset(camera_, preset);
    Fit(model);
  }
  dragDepth_ = false;
}

void WorkAreaView::Reset(const Model& model) {
  camera_ = FirstLookCamera;
  fittedDepthScale_ = kViewDepthScale;
  fittedCamera_.reset();
  Fit(model);
}

void WorkAreaView::Fit(const Model& model) {
  const std::vector<Vec3> points = FramedPoints(model);
  const std::optional<CameraFit> fit = FitCamera(camera_, viewport_.Aspect(), points);
  dragDepth_ = false;
  if (!fit) return;
  camera_.ShiftX = fit->ShiftX;
  camera_.ShiftY = fit->ShiftY;
  camera_.Zoom = fit->Zoom;
  fittedDepthScale_ = fit->DepthScale;
  fittedCamera_ = camera_;
  turnCentre_ = BoxCentre(points);
}

bool WorkAreaView::EnterField(CameraField field, std::string_view text) {
  const ViewCamera before = camera_;
  if (!EnterCameraField(camera_, tool_, field, text)) return false;
  if (tool_ == ViewTool::Rotate) KeepCentreInPlace(camera_, before, turnCentre_);
  dragDepth_ = false;
  return true;
}

std::optional<int> WorkAreaView::FieldValue(CameraField field) const {
  return CameraFieldValue(camera_, tool_, field);
}

void WorkAreaView::SetViewportSize(int width, int height, const Model& model) {
  const Viewport size{width, height};
  if (size == viewport_) return;
  viewport_ = size;
  const bool fitted = fittedCamera_ == camera_;
  if (fitted) Fit(model);
  dragDepth_ = true;
}

void WorkAreaView::Press(MouseButton button, int x, int y, bool shiftHeld) {
  PressButton(drag_, button, x, y, shiftHeld);
}

CameraChange WorkAreaView::Move(int x, int y) {
  const ViewCamera before = camera_;
  const CameraChange change = MovePointer(drag_, camera_, tool_, x, y);
  if (change == CameraChange::Rotated) KeepCentreInPlace(camera_, before, turnCentre_);
  if (change != CameraChange::None) dragDepth_ = true;
  return change;
}

void WorkAreaView::Release(MouseButton button) {
  ReleaseButton(drag_, button);
}

void WorkAreaView::Wheel(int angle) {
  WheelZoom(camera_, angle);
  dragDepth_ = true;
}

}  // namespace tarkel
