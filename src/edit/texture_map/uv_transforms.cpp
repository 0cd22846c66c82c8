/*
 * Implements the UV edits by rewriting the chosen points' coordinates in place. Scale, rotate and
 * collapse first take the points' mean as their centre. Moves and scales pass each axis through
 * KeepOnTexture, while rotation and collapse write their results unclamped. Projection measures
 * the screen box of the projected points and maps it onto 0…1.
 */
#include "edit/texture_map/uv_transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarkel {

namespace {

// The angle conversion the vertex tools use, so that typed degrees turn
// both editors alike.
constexpr double kRadiansPerDegree = 0.01745;

// Indices are not checked here; every point must already be a valid index into uvs.
Vec2& At(std::vector<Vec2>& uvs, int32_t point) {
  return uvs[static_cast<std::size_t>(point)];
}

}  // namespace

Vec2 UvCentre(std::span<const Vec2> uvs, std::span<const int32_t> points) {
  // An empty selection returns (0, 0) before the division, so the count is never zero.
  if (points.empty()) return {};
  // The sums are kept in double and only the final mean is narrowed to float.
  double u = 0;
  double v = 0;
  for (const int32_t point : points) {
    u += uvs[static_cast<std::size_t>(point)].u;
    v += uvs[static_cast<std::size_t>(point)].v;
  }
  const auto count = static_cast<double>(points.size());
  return {static_cast<float>(u / count), static_cast<float>(v / count)};
}

float KeepOnTexture(float before, float after) {
  // A before of exactly 0 or 1 counts as on the texture. Example: before 0.9 and after 1.2 give 1,
  // but before 1.5 and after 1.8 give 1.8.
  if (before < 0 || before > 1) return after;
  return std::clamp(after, 0.0f, 1.0f);
}

void MoveUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, Vec2 delta) {
  for (const int32_t point : points) {
    Vec2& uv = At(uvs, point);
    uv = {KeepOnTexture(uv.u, uv.u + delta.u), KeepOnTexture(uv.v, uv.v + delta.v)};
  }
}

void ScaleUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, float factorU,
              float factorV) {
  // The centre is taken once, before any point moves, so every point scales about the same spot.
  // Example: u values 0.2 and 0.6 with factor 2 have centre 0.4 and become 0 and 0.8.
  const Vec2 centre = UvCentre(uvs, points);
  for (const int32_t point : points) {
    Vec2& uv = At(uvs, point);
    uv = {KeepOnTexture(uv.u, centre.u + (uv.u - centre.u) * factorU),
          KeepOnTexture(uv.v, centre.v + (uv.v - centre.v) * factorV)};
  }
}

void RotateUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points, float degrees) {
  const Vec2 centre = UvCentre(uvs, points);
  const double angle = static_cast<double>(degrees) * kRadiansPerDegree;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (const int32_t point : points) {
    Vec2& uv = At(uvs, point);
    const double du = uv.u - centre.u;
    const double dv = uv.v - centre.v;
    // The offset from the centre turns as du' = c·du + s·dv and dv' = c·dv − s·du. Example: 90
    // degrees takes an offset of (1, 0) to about (0, −1).
    uv = {static_cast<float>(c * du + s * dv + centre.u),
          static_cast<float>(c * dv - s * du + centre.v)};
  }
}

void CollapseUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points) {
  const Vec2 centre = UvCentre(uvs, points);
  // Every point receives the same centre, computed before any point is overwritten.
  for (const int32_t point : points) At(uvs, point) = centre;
}

void ProjectUvs(std::vector<Vec2>& uvs, std::span<const int32_t> points,
                std::span<const ScreenPosition> screen) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The box starts inverted (low +∞, high −∞), so the first projected point sets both ends. Points
  // with no position never widen it.
  std::array<double, 2> low{kInf, kInf};
  std::array<double, 2> high{-kInf, -kInf};
  for (const ScreenPosition& at : screen) {
    if (!at) continue;
    for (std::size_t axis = 0; axis < 2; ++axis) {
      low[axis] = std::min(low[axis], (*at)[axis]);
      high[axis] = std::max(high[axis], (*at)[axis]);
    }
  }
  // Points and screen are paired by position, and the shorter of the two bounds the loop.
  for (std::size_t i = 0; i < points.size() && i < screen.size(); ++i) {
    if (!screen[i]) continue;
    Vec2& uv = At(uvs, points[i]);
    float* coordinates[2] = {&uv.u, &uv.v};
    for (std::size_t axis = 0; axis < 2; ++axis) {
      // Example: screen x running from 100 to 300 gives a point at 150 u = 0.25. A span of 0 means
      // every projected point shares that coordinate, so the axis is left as it was.
      const double span = high[axis] - low[axis];
      if (span > 0)
        *coordinates[axis] = static_cast<float>(((*screen[i])[axis] - low[axis]) / span);
    }
  }
}

}  // namespace tarkel
