#pragma once

// Where texture space shows in the texture-map editor's view. The view
// scales texture space so that the unit square fills the view's shorter
// sides (as the texture's aspect asks), v growing downwards, and shifts it
// by the pan before that. Picking and drawing use the same numbers.

#include <array>

#include "edit/view/camera_matrices.h"
#include "model/geometry_types.h"

namespace tarkel {

inline constexpr float kTexZoomMin = 0.01f;
inline constexpr float kTexZoomMax = 40;
inline constexpr float kTexPanDragLimit = 10;  // dragged pans reach ten textures away
inline constexpr float kTexPanTypedLimit = 1;  // typed pans stay within one texture

struct TextureMapView {
  float Zoom = 1;
  float PanX = 0;  // in texture widths
  float PanY = 0;  // in texture heights
  bool operator==(const TextureMapView&) const = default;
};

// The view's transform as GL loads it: clip x = ScaleX · (u + ShiftX), clip
// y = ScaleY · (v + ShiftY).
struct TextureMapTransform {
  float ScaleX = 2;
  float ScaleY = -2;
  float ShiftX = -0.5f;
  float ShiftY = -0.5f;
};

// `aspect` is the composed texture's width / height.
TextureMapTransform TransformOf(const TextureMapView& view, float aspect);

// The window position of (u, v): x from the left, y from the top, in pixels.
std::array<double, 2> UvToWindow(const TextureMapTransform& transform, Viewport viewport, Vec2 uv);

}  // namespace tarkel
