#include "model/extents.h"

#include <algorithm>
#include <cmath>

namespace tarkel {

namespace {

float Diagonal(const TExtent& extent) {
  const double dx = double{extent.MaximumExtent.x} - extent.MinimumExtent.x;
  const double dy = double{extent.MaximumExtent.y} - extent.MinimumExtent.y;
  const double dz = double{extent.MaximumExtent.z} - extent.MinimumExtent.z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

}  // namespace

void FitGeosetExtents(TGeoset& geoset) {
  if (geoset.Vertices.empty()) return;
  Vec3 low{1000, 1000, 1000};
  Vec3 high{-1000, -1000, -1000};
  for (const Vec3& v : geoset.Vertices) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (v[axis] < low[axis]) low[axis] = v[axis];
      if (v[axis] > high[axis]) high[axis] = v[axis];
    }
  }
  TExtent& extent = geoset.Extent;
  bool inside = true;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (low[axis] < extent.MinimumExtent[axis] || high[axis] > extent.MaximumExtent[axis]) {
      inside = false;
    }
  }
  if (inside) return;

  for (std::size_t axis = 0; axis < 3; ++axis) {
    const float lower = std::min(0.0f, low[axis] - extent.MinimumExtent[axis]);
    const float raise = std::max(0.0f, high[axis] - extent.MaximumExtent[axis]);
    extent.MinimumExtent[axis] += lower;
    extent.MaximumExtent[axis] += raise;
    for (TExtent& anim : geoset.Anims) {
      anim.MinimumExtent[axis] += lower;
      anim.MaximumExtent[axis] += raise;
    }
  }
  for (TExtent& anim : geoset.Anims) anim.BoundsRadius = Diagonal(anim);
  extent.BoundsRadius = Diagonal(extent);
}

}  // namespace tarkel
