#pragma once

// The texture-coordinate edits of the texture-map editor as free functions
// over one geoset's UVs and the points they act on (0-based vertex indices;
// every index must lie within `uvs`).
//
// Tiled textures put UVs outside 0…1 on purpose, so the clamp that keeps a
// dragged point on the texture applies only to coordinates that were on it
// before the edit: a point inside stays inside, a point outside goes where
// the edit puts it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/geometry_types.h"

namespace tarkel {

// The mean (u, v) of the points; (0, 0) for none.
Vec2 UvCentre(std::span<const Vec2> uvs, std::span<const int32_t> points);

// `after` limited to 0…1 when `before` lay within 0…1, else `after` itself.
float KeepOnTexture(float before, float after);

// Every point shifted by `delta` under the clamp rule.
void MoveUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, Vec2 delta);

// Every point moved away from the points' centre by the factors, under the
// clamp rule.
void ScaleUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, float factorU,
              float factorV);

// Every point turned about the points' centre; `degrees` turns u towards v
// as the texture shows it (v grows downwards). No clamp: a turn keeps its
// shape.
void RotateUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, float degrees);

// Every point moved onto the points' centre.
void CollapseUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points);

// The window position of a vertex in the main view, y from the top; nothing
// when it projects nowhere.
using ScreenPosition = std::optional<std::array<double, 2>>;

// The points as the main view shows them, stretched over the whole texture:
// the leftmost gets u = 0, the rightmost u = 1, the topmost v = 0, the
// lowest v = 1. An axis along which the points do not spread (one point, a
// row, a column) keeps its coordinates, as do points that project nowhere.
// `screen` holds one position per point.
void ProjectUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points,
                std::span<const ScreenPosition> screen);

}  // namespace tarkel
