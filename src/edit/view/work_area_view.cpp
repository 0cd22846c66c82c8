#include "edit/view/work_area_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarkel {

namespace {

// How far an effect's particles and ribbons commonly reach from its nodes:
// spells and missiles throw them tens of units out.
constexpr float kEffectReach = 100;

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

// What the camera frames: every vertex, or for an effect, which has none,
// the room its particles take around the pivots its emitters and bones turn
// about.
std::vector<Vec3> FramedPoints(const Model& model) {
  std::vector<Vec3> points;
  for (const TGeoset& geoset : model.Geosets) {
    points.insert(points.end(), geoset.Vertices.begin(), geoset.Vertices.end());
  }
  if (!points.empty()) return points;
  points = model.PivotPoints;
  const Vec3 centre = BoxCentre(points);
  for (const float x : {-kEffectReach, kEffectReach}) {
    for (const float y : {-kEffectReach, kEffectReach}) {
      for (const float z : {-kEffectReach, kEffectReach}) points.push_back(centre + Vec3{x, y, z});
    }
  }
  return points;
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
  FrameFrom(FirstLookCamera, model);
}

void WorkAreaView::LookFrom(float yaw, float pitch, const Model& model) {
  // The front view is 270 about x and 90 about z.
  ViewCamera start = FirstLookCamera;
  start.RotationX = 270 - pitch;
  start.RotationZ = 90 - yaw;
  FrameFrom(start, model);
  dragDepth_ = false;
}

void WorkAreaView::FrameFrom(const ViewCamera& start, const Model& model) {
  camera_ = start;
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
