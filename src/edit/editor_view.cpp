#include "edit/editor.h"

namespace tarkel {

void Editor::ApplyPreset(ViewPreset preset) {
  tarkel::ApplyPreset(camera_, preset);
}

bool Editor::EnterCameraField(CameraField field, std::string_view text) {
  return tarkel::EnterCameraField(camera_, viewTool_, field, text);
}

std::optional<int> Editor::CameraFieldValue(CameraField field) const {
  return tarkel::CameraFieldValue(camera_, viewTool_, field);
}

void Editor::MousePress(MouseButton button, int x, int y, bool shiftHeld) {
  PressButton(drag_, button, x, y, shiftHeld);
}

CameraChange Editor::MouseMove(int x, int y) {
  return MovePointer(drag_, camera_, viewTool_, x, y);
}

void Editor::MouseRelease(MouseButton button) {
  ReleaseButton(drag_, button);
}

void Editor::Wheel(bool awayFromUser) {
  WheelZoom(camera_, awayFromUser);
}

}  // namespace tarkel
