#pragma once

// The per-vertex arrays of a geoset move together: Vertices, Normals,
// TVertices, every set of ExtraTVertices and VertexGroup. An array that is
// empty stays empty (a valid model may carry no normals, say); one that is
// present stays exactly as long as Vertices. The primitive lists are kept in
// step: FaceTypes stays aligned with Faces.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edit/selection/vertex_selection.h"
#include "model/primitives.h"
#include "model/records.h"

namespace tarkel {

// Removes the flagged vertices (`remove` holds one flag per vertex) from
// every per-vertex array, drops every primitive that uses a removed vertex
// and renumbers the rest. Returns the new index of every old vertex, −1 for
// a removed one. Lists left empty stay (CompactGeoset drops them).
std::vector<int32_t> EraseVertices(TGeoset& geoset, const std::vector<char>& remove);

// Appends a copy of vertex `source` (position, normal, every texture
// coordinate, matrix group — each where its array is present) and returns
// the new vertex's index.
int32_t AppendVertexCopy(TGeoset& geoset, int32_t source);

// One flag per vertex of a geoset of `vertexCount`, set for the listed
// vertices; indices outside the geoset are ignored.
std::vector<char> VertexFlags(const std::vector<int32_t>& vertices, std::size_t vertexCount);

// Renumbers vertex indices through `newIndex` (from EraseVertices), dropping
// those that were removed and keeping the order of the rest.
void RemapVertices(std::vector<int32_t>& vertices, const std::vector<int32_t>& newIndex);
void RemapSelection(VertexSelection& selection, const std::vector<int32_t>& newIndex);

// Turns strips, fans, quads and polygons into triangle lists and line
// strips and loops into line lists, so that a topology edit sees only
// points, lines and triangles; FaceTypes is emptied when every list is
// triangles.
void MakeSimplePrimitives(TGeoset& geoset);

// The index of the last triangle list, appending an empty one when the
// geoset has none.
std::size_t LastTriangleList(TGeoset& geoset);

}  // namespace tarkel
