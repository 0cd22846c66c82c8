#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/geometry_types.h"

namespace tarkel {

// What the work area draws over the model in bone editing, in model
// coordinates: every node, the nodes below the selected one, its parent,
// itself, and the axes its turns act in (each 50 units long).
struct BoneOverlay {
  std::vector<Vec3> Nodes;  // every bone, then every helper
  std::vector<Vec3> Descendants;
  std::optional<Vec3> Parent;
  std::optional<Vec3> Selected;
  std::array<Vec3, 3> Axes{};
};

}  // namespace tarkel
