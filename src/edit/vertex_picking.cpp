#include "edit/vertex_picking.h"

#include <algorithm>
#include <cmath>

namespace tarkel {

namespace {

constexpr double kPickReach = 5;
constexpr double kDepthWeight = 5;
constexpr double kNodeReach = 7;

bool IsFinite(const Vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

std::optional<int32_t> PickVertex(std::span<const Vec3> positions, const ScreenProjector& projector,
                                  double x, double y) {
  double best = 100;
  std::optional<int32_t> pick;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vec3& vertex = positions[i];
    if (!IsFinite(vertex)) continue;
    const WindowPoint p = projector.Project(vertex);
    const double distance = std::fabs(p.X - x) + std::fabs(p.Y - y);
    if (!(distance < kPickReach)) continue;
    const double key = distance - kDepthWeight * p.Depth;
    if (key < best) {
      best = key;
      pick = static_cast<int32_t>(i);
    }
  }
  return pick;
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
  for (std::size_t i = positions.size(); i-- > 0;) {
    if (!IsFinite(positions[i])) continue;
    const WindowPoint p = projector.Project(positions[i]);
    if (std::fabs(p.X - x) + std::fabs(p.Y - y) < kNodeReach) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace tarkel
