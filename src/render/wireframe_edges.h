#pragma once

// The edges of a geoset's wireframe, each drawn once. A triangle contributes
// its edges a→b, b→c and c→a; an edge that starts at a hidden vertex is not
// drawn (the edge-flag rule), so a triangle whose three corners are hidden
// disappears. An edge shared by two triangles is kept when either of them
// draws it. Corners outside the vertex list and zero-length edges are
// skipped.

#include <cstdint>
#include <utility>
#include <vector>

#include "model/records.h"

namespace tarkel {

// `hidden` is empty or holds one flag per vertex. Each edge is (smaller,
// larger) vertex index, sorted.
std::vector<std::pair<int32_t, int32_t>> WireframeEdges(const TGeoset& geoset,
                                                        const std::vector<char>& hidden);

}  // namespace tarkel
