#pragma once

// The camera part of the work area's mouse handling: which button drags,
// where the drag began and where the pointer was last. The vertex and bone
// tools share this state.

#include "edit/view/view_camera.h"

namespace tarkel {

enum class MouseButton { Left, Middle, Right };

// What is held with a pointer event besides the button it reports: the
// modifier keys and any other mouse button.
struct PointerModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool OtherButton = false;
  bool None() const { return !Shift && !Ctrl && !Alt && !OtherButton; }
};

struct ViewDrag {
  int LastMouseX = 0;
  int LastMouseY = 0;
  int PressX = 0;
  int PressY = 0;
  bool LeftButtonDown = false;
  bool RightButtonDown = false;
  bool ShiftAtPress = false;
};

// What a pointer move did to the camera; the window refreshes its fields and
// the picture accordingly.
enum class CameraChange { None, Shifted, Zoomed, Rotated };

void PressButton(ViewDrag& drag, MouseButton button, int x, int y, bool shiftHeld);
void ReleaseButton(ViewDrag& drag, MouseButton button);

// A pointer move with the current camera tool: a right-button drag shifts
// under any tool; a left drag shifts, zooms or rotates with the matching
// tool down. Nothing happens unless a button drags. On None the work tools
// of the right panel act on the move.
CameraChange MovePointer(ViewDrag& drag, ViewCamera& camera, ViewTool tool, int x, int y);

}  // namespace tarkel
