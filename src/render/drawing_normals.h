#pragma once

// The normals the filled views light the model with. They live beside the
// model, one list per geoset, and are computed from the geometry as it is
// shown: the model's own Normals are what its file holds and change only when
// the geometry is edited, so showing a view never alters what is saved.

#include <cstddef>
#include <vector>

#include "model/model.h"
#include "model/normals.h"
#include "render/drawn_vertices.h"

namespace tarkel {

using DrawingNormals = std::vector<std::vector<Vec3>>;

// Per geoset, which vertices lie close together in the rest pose.
using RestSmoothing = std::vector<SmoothingGroups>;

// One normal per vertex of every geoset, from its triangles at the positions
// drawn (DrawnVertices); with `smooth`, also smoothed across vertices that
// lie close together (the textured view, which hides the seams of separately
// textured parts). Posed frames are smoothed across the vertices that lie
// together at rest, found once and kept in `rest` (so parts that touch only
// in a pose stay apart, and playback does not search for neighbours every
// frame); a rest-pose call finds them again.
void ComputeDrawingNormals(const Model& model, bool smooth, DrawingNormals& normals,
                           const PosedVertices& posed, RestSmoothing& rest);

// The normal of vertex `vertex` of geoset `geoset`, or (0, 0, 0) when the
// buffers do not hold it.
inline Vec3 DrawingNormal(const DrawingNormals& normals, std::size_t geoset, std::size_t vertex) {
  if (geoset >= normals.size() || vertex >= normals[geoset].size()) return {};
  return normals[geoset][vertex];
}

}  // namespace tarkel
