#pragma once

// Where the views draw each vertex. The animation editor poses the model into
// a buffer beside it (anim/pose_model.h) and leaves the model's own vertices
// at rest; every view reads positions through here, so a posed frame is
// drawn without the model ever being written, and the vertex editor, whose
// buffer is empty, draws the rest pose.

#include <cstddef>
#include <span>
#include <vector>

#include "anim/pose_model.h"
#include "model/model.h"

namespace tarkel {

// The positions of geoset `geoset` (0-based): the posed list when `posed`
// holds one exactly as long as the geoset's vertices, the rest vertices
// otherwise (no pose, or a buffer left from before an edit changed the
// geoset), so triangle corners valid for the geoset are valid for the span.
inline std::span<const Vec3> DrawnVertices(const Model& model, const PosedVertices& posed,
                                           std::size_t geoset) {
  const std::vector<Vec3>& rest = model.Geosets[geoset].Vertices;
  if (geoset < posed.size() && posed[geoset].size() == rest.size()) return posed[geoset];
  return rest;
}

}  // namespace tarkel
