#include "edit/editor.h"

namespace tarkel {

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
  tarkel::ApplyPreset(camera_, preset);
  dragDepth_ = false;
}

bool Editor::EnterCameraField(CameraField field, std::string_view text) {
  if (!tarkel::EnterCameraField(camera_, viewTool_, field, text)) return false;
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
}

ViewMatrices Editor::Matrices() const {
  return CameraMatrices(camera_, viewport_.Aspect(),
                        dragDepth_ ? kDragDepthScale : kViewDepthScale);
}

}  // namespace tarkel
