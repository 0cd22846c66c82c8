/*
 * Checks the geoset and the first three selected vertices, records the undo step, then appends
 * those three indices to the last triangle list.
 */
#include "edit/geometry/create_triangle.h"

#include <cstddef>
#include <utility>

#include "edit/geometry/geoset_edit.h"
#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

std::optional<UndoStep> CreateTriangle(Model& model, int32_t geosetIndex,
                                       VertexSelection& selection) {
  TGeoset* geoset = GeosetAt(model, geosetIndex);
  const std::vector<int32_t>& selected = selection.SelectedVertices;
  if (!geoset || selected.size() < 3) return std::nullopt;
  // Only the first three selected indices are checked and used; any further ones are ignored.
  for (std::size_t i = 0; i < 3; ++i) {
    if (selected[i] < 0 || static_cast<std::size_t>(selected[i]) >= geoset->Vertices.size()) {
      return std::nullopt;
    }
  }
  // This comes before LastTriangleList, so strips and fans are already triangle lists when it
  // searches.
  GeosetStep step = BeginGeosetEdit(*geoset, geosetIndex, selection);
  TFace& list = geoset->Faces[LastTriangleList(*geoset)];
  list.insert(list.end(), selected.begin(), selected.begin() + 3);
  return UndoStep{std::move(step)};
}

}  // namespace tarkel
