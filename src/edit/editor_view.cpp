#include <algorithm>
#include <cmath>

#include "edit/editor.h"

namespace tarkel {

namespace {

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

void Editor::SetViewMode(ViewMode mode) {
  view_.Mode = mode;
  Changed();
}

void Editor::SetViewToggle(bool ViewOptions::*option, bool on) {
  view_.*option = on;
  Changed();
}

void Editor::SetTeamColor(int index) {
  view_.TeamColor = index;
  Changed();
}

void Editor::SetLighting(bool on) {
  view_.LightingOn = on;
  Changed();
}

void Editor::ApplyPreset(ViewPreset preset) {
  // Every preset frames the model, as "Сброс" does.
  if (preset == ViewPreset::Reset) {
    ResetCamera();
  } else {
    tarkel::ApplyPreset(camera_, preset);
    FitCameraToModel();
  }
  dragDepth_ = false;
}

void Editor::FitModel() {
  FitCameraToModel();
  dragDepth_ = false;
}

void Editor::ResetCamera() {
  camera_ = FirstLookCamera;
  fittedDepthScale_ = kViewDepthScale;
  fittedCamera_.reset();
  FitCameraToModel();
}

void Editor::FitCameraToModel() {
  std::vector<Vec3> points;
  for (const TGeoset& geoset : model_.Geosets) {
    points.insert(points.end(), geoset.Vertices.begin(), geoset.Vertices.end());
  }
  const std::optional<CameraFit> fit = FitCamera(camera_, viewport_.Aspect(), points);
  if (!fit) return;
  camera_.ShiftX = fit->ShiftX;
  camera_.ShiftY = fit->ShiftY;
  camera_.Zoom = fit->Zoom;
  fittedDepthScale_ = fit->DepthScale;
  fittedCamera_ = camera_;
  turnCentre_ = BoxCentre(points);
}

bool Editor::EnterCameraField(CameraField field, std::string_view text) {
  const ViewCamera before = camera_;
  if (!tarkel::EnterCameraField(camera_, viewTool_, field, text)) return false;
  if (viewTool_ == ViewTool::Rotate) KeepCentreInPlace(camera_, before, turnCentre_);
  dragDepth_ = false;
  return true;
}

std::optional<int> Editor::CameraFieldValue(CameraField field) const {
  return tarkel::CameraFieldValue(camera_, viewTool_, field);
}

void Editor::SetViewportSize(int width, int height) {
  const Viewport size{width, height};
  if (size == viewport_) return;
  viewport_ = size;
  dragDepth_ = true;
  if (fittedCamera_ == camera_) FitCameraToModel();
}

ViewMatrices Editor::Matrices() const {
  const float described = dragDepth_ ? kDragDepthScale : kViewDepthScale;
  return CameraMatrices(camera_, viewport_.Aspect(), std::min(described, fittedDepthScale_));
}

}  // namespace tarkel
