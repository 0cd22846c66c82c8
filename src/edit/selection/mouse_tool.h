#pragma once

namespace tarkel {

// The mouse tool of the right panel.
enum class MouseTool {
  None = -1,  // the sequence list of the animation editor
  SelectVertices = 1,
  MoveVertices = 3,
  RotateVertices = 4,
  ScaleVertices = 5,
  RotateBone = 6,
  MoveBone = 7,
  SelectNodes = 8,  // bone editing: picking a bone or helper in the work area
};

}  // namespace tarkel
