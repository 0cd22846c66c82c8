/*
 * Finds a geoset by index and opens an edit on it.
 */
#include "edit/geometry/geoset_edit.h"

#include <cstddef>

#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

TGeoset* GeosetAt(Model& model, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.Geosets.size()) return nullptr;
  return &model.Geosets[static_cast<std::size_t>(index)];
}

GeosetStep BeginGeosetEdit(TGeoset& geoset, int32_t index, const VertexSelection& selection) {
  // The step copies the geoset and selection before they are simplified and flagged, so undo
  // restores both as they were.
  GeosetStep step{index, geoset, selection};
  MakeSimplePrimitives(geoset);
  geoset.Derived.GeometryChanged = true;
  return step;
}

}  // namespace tarkel
