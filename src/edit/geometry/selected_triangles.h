#pragma once

// Which triangles of a geoset the selection covers: copying and extrusion
// act on those.

#include <cstdint>
#include <vector>

#include "edit/selection/vertex_selection.h"
#include "model/records.h"

namespace tarkel {

// The corners of the triangles whose corners are all selected, three per
// triangle in list order, from the triangle lists only. A triangle with two
// equal corners counts when both of its vertices are selected; one that is
// a single point never does.
std::vector<int32_t> SelectedTriangles(const TGeoset& geoset, const VertexSelection& selection);

}  // namespace tarkel
