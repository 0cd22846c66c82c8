#include "edit/view/view_input.h"

namespace tarkel {

void PressButton(ViewDrag& drag, MouseButton button, int x, int y, bool shiftHeld) {
  if (button == MouseButton::Right) {
    drag.RightButtonDown = true;
    drag.PressX = x;
    drag.PressY = y;
  } else {
    drag.ShiftAtPress = shiftHeld;
    if (!drag.LeftButtonDown) {
      drag.PressX = x;
      drag.PressY = y;
    }
    drag.LeftButtonDown = true;
  }
  drag.LastMouseX = x;
  drag.LastMouseY = y;
}

void ReleaseButton(ViewDrag& drag, MouseButton button) {
  if (button == MouseButton::Right) {
    drag.RightButtonDown = false;
  } else {
    drag.LeftButtonDown = false;
  }
}

CameraChange MovePointer(ViewDrag& drag, ViewCamera& camera, ViewTool tool, int x, int y) {
  if (!drag.LeftButtonDown && !drag.RightButtonDown) return CameraChange::None;
  CameraChange change = CameraChange::None;
  if (tool == ViewTool::Shift || drag.RightButtonDown) {
    DragShift(camera, drag.LastMouseX, drag.LastMouseY, x, y);
    change = CameraChange::Shifted;
  } else if (tool == ViewTool::Zoom) {
    DragZoom(camera, drag.LastMouseY, y);
    change = CameraChange::Zoomed;
  } else if (tool == ViewTool::Rotate && drag.LeftButtonDown) {
    DragRotate(camera, drag.LastMouseX, drag.LastMouseY, x, y, drag.ShiftAtPress);
    change = CameraChange::Rotated;
  }
  drag.LastMouseX = x;
  drag.LastMouseY = y;
  return change;
}

}  // namespace tarkel
