#pragma once

// The camera as the two fixed-function matrices, computed on the CPU so that
// drawing, picking and tests agree on one definition. Column-major, as GL
// loads them.

#include <array>

#include "edit/view_camera.h"

namespace tarkel {

using Matrix4 = std::array<float, 16>;

struct ViewMatrices {
  Matrix4 Projection;  // scale(zoom, aspect, depth) · translate(shift) · rotate x
  Matrix4 ModelView;   // rotate y · rotate z
};

// Depth scales: re-applying the view after a preset or a typed value keeps
// ±300 model units in depth, the projection of drags and resizes ±500.
inline constexpr float kViewDepthScale = 0.0033333334f;
inline constexpr float kDragDepthScale = 0.002f;

ViewMatrices CameraMatrices(const ViewCamera& camera, float aspect, float depthScale);

// The clip-space position of a model point, the y flip included.
std::array<float, 4> ModelToClip(const ViewMatrices& matrices, float x, float y, float z);

}  // namespace tarkel
