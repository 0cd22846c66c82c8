#pragma once

// Vertex normals of a geoset: face-weighted normals from the triangles, then
// smoothing across vertices that lie close together (seams of separately
// textured parts usually duplicate their vertices, and smoothing hides them).
// The array forms serve callers that keep normals outside the model, such as
// the render-side buffers of the shaded views.

#include <span>
#include <vector>

#include "model/records.h"

namespace tarkel {

// Replaces `normals` by one normal per vertex: every triangle adds its unit
// face normal (B - A) x (C - A) to its three corners, and each sum is scaled to
// unit length. Triangles naming a vertex outside `vertices` are ignored; a
// vertex used by no proper triangle gets (0, 0, 0); non-numbers become 0.
void RecomputeNormals(std::span<const Vec3> vertices, std::span<const TFace> triangleLists,
                      std::vector<Vec3>& normals);
void RecomputeNormals(TGeoset& geoset);

// Greedy smoothing in vertex order: a vertex not yet smoothed takes the sum of
// its own normal and the normals of every later vertex whose squared distance
// from it is below 3, scaled to unit length, and hands that normal to all of
// them (overwriting what earlier groups gave them). Neighbours are found
// through a spatial grid, so the cost is close to linear in the vertex count.
void SmoothNormals(std::span<const Vec3> vertices, std::span<Vec3> normals);
void SmoothNormals(TGeoset& geoset);

// Which vertices that smoothing merges, found once from positions: the
// groups in the order smoothing takes them, each its first vertex followed
// by the later vertices near it. Replaying them on other normals (of the
// same vertices in another pose) gives what smoothing at those positions
// gives, without searching for neighbours again.
struct SmoothingGroups {
  std::size_t VertexCount = 0;
  std::vector<uint32_t> Members;
  std::vector<uint32_t> Starts;  // group k is Members[Starts[k] .. Starts[k + 1])
};

SmoothingGroups FindSmoothingGroups(std::span<const Vec3> vertices);
// Normals beyond the groups' vertex count are left as they are.
void SmoothNormals(const SmoothingGroups& groups, std::span<Vec3> normals);

}  // namespace tarkel
