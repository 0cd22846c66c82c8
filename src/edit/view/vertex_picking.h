#pragma once

// Finding vertices of the current geoset on screen: the click pick and the
// rectangle. Window positions are computed from the camera at the moment of
// the pick, never kept, so they cannot go stale when vertices or the camera
// change. Vertices that are not finite project nowhere and are never found.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "edit/view/camera_matrices.h"
#include "model/records.h"

namespace tarkel {

// The vertex a click at (x, y) picks: among the vertices whose window
// position lies less than 5 pixels away (|dx| + |dy|), the one nearest to
// the viewer, so that edits land on the face the user sees; ties keep the
// lower index. Nothing when none is in reach.
std::optional<int32_t> PickVertex(std::span<const Vec3> positions, const ScreenProjector& projector,
                                  double x, double y);

// The vertices, in index order, whose window x and y, each rounded to the
// nearest whole pixel (halves to even), lie within the rectangle spanned by
// the two corners, edges included. Hidden ones are among them: the
// selection rules decide what happens to those.
std::vector<int32_t> VerticesInRectangle(std::span<const Vec3> positions,
                                         const ScreenProjector& projector, int x0, int y0, int x1,
                                         int y1);

// The skeleton node a click at (x, y) picks among nodes posed at
// `positions`: of those less than 7 pixels away (|dx| + |dy|), the one
// nearest to the viewer; ties keep the lower index.
std::optional<int32_t> PickNodePoint(std::span<const Vec3> positions,
                                     const ScreenProjector& projector, double x, double y);

}  // namespace tarkel
