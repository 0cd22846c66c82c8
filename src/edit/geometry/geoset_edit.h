#pragma once

// What the edits of one geoset's vertices and triangles share: finding the
// geoset, keeping what undo needs, seeing only simple primitives, and
// dropping triangles.

#include <cstddef>
#include <cstdint>

#include "edit/geometry/vertex_arrays.h"
#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Geoset `index` (0-based) of the model, or nullptr when there is none.
TGeoset* GeosetAt(Model& model, int32_t index);

// The step that takes the geoset and the selection back to what they are
// now; then the geoset's strips and fans become triangle lists and it is
// marked as changed (the step keeps the flag it had).
GeosetStep BeginGeosetEdit(TGeoset& geoset, int32_t index, const VertexSelection& selection);

// Removes from the triangle lists every triangle (a, b, c) for which
// `drop(a, b, c)` holds, keeping the order of the rest.
template <class Drop>
void DropTriangles(TGeoset& geoset, Drop drop) {
  for (std::size_t l = 0; l < geoset.Faces.size(); ++l) {
    if (PrimitiveType(geoset, l) != kPrimitiveTriangles) continue;
    TFace& list = geoset.Faces[l];
    std::size_t kept = 0;
    for (std::size_t at = 0; at + 3 <= list.size(); at += 3) {
      if (drop(list[at], list[at + 1], list[at + 2])) continue;
      for (std::size_t k = 0; k < 3; ++k) list[kept++] = list[at + k];
    }
    list.resize(kept);
  }
}

}  // namespace tarkel
