#include "edit/view/vertex_picking.h"

#include <algorithm>
#include <cmath>

namespace tarkel {

namespace {

constexpr double kPickReach = 5;
constexpr double kNodeReach = 7;

bool IsFinite(const Vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Of the points within `reach` (|dx| + |dy|) of (x, y), the one nearest to
// the viewer; ties keep the lower index.
std::optional<int32_t> PickNearest(std::span<const Vec3> positions,
                                   const ScreenProjector& projector, double x, double y,
                                   double reach) {
  std::optional<int32_t> pick;
  double nearest = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!IsFinite(positions[i])) continue;
    const WindowPoint p = projector.Project(positions[i]);
    if (!(std::fabs(p.X - x) + std::fabs(p.Y - y) < reach)) continue;
    if (!pick || p.Depth < nearest) {
      nearest = p.Depth;
      pick = static_cast<int32_t>(i);
    }
  }
  return pick;
}

}  // namespace

std::optional<int32_t> PickVertex(std::span<const Vec3> positions, const ScreenProjector& projector,
                                  double x, double y) {
  return PickNearest(positions, projector, x, y, kPickReach);
}

std::vector<int32_t> VerticesInRectangle(std::span<const Vec3> positions,
                                         const ScreenProjector& projector, int x0, int y0, int x1,
                                         int y1) {
  const double left = std::min(x0, x1);
  const double right = std::max(x0, x1);
  const double top = std::min(y0, y1);
  const double bottom = std::max(y0, y1);
  std::vector<int32_t> inside;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!IsFinite(positions[i])) continue;
    const WindowPoint p = projector.Project(positions[i]);
    // nearbyint rounds halves to even under the default rounding mode.
    const double px = std::nearbyint(p.X);
    const double py = std::nearbyint(p.Y);
    if (px >= left && px <= right && py >= top && py <= bottom) {
      inside.push_back(static_cast<int32_t>(i));
    }
  }
  return inside;
}

std::optional<int32_t> PickNodePoint(std::span<const Vec3> positions,
                                     const ScreenProjector& projector, double x, double y) {
  return PickNearest(positions, projector, x, y, kNodeReach);
}

}  // namespace tarkel
