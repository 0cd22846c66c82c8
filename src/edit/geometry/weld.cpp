/*
 * Merges the selected vertices into the one selected last, moved to the centre of the selection.
 * Every primitive index of a joined vertex is pointed at the kept one before the joined vertices
 * are erased, so no primitive is dropped for using them. Triangles that collapse to a single point
 * are then removed, and the geoset is compacted.
 */
#include "edit/geometry/weld.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "edit/geometry/geoset_compaction.h"
#include "edit/geometry/geoset_edit.h"
#include "edit/geometry/vertex_arrays.h"
#include "edit/selection/selection_edits.h"

namespace tarkel {

std::optional<UndoStep> Weld(Model& model, int32_t geosetIndex, VertexSelection& selection) {
  TGeoset* geoset = GeosetAt(model, geosetIndex);
  if (!geoset) return std::nullopt;
  const std::size_t count = geoset->Vertices.size();
  std::vector<char> joined = VertexFlags(selection.SelectedVertices, count);
  // At least two distinct in-range vertices are required, which also guarantees the search below
  // finds one.
  if (std::count(joined.begin(), joined.end(), 1) < 2) return std::nullopt;
  const auto kept =
      *std::find_if(selection.SelectedVertices.rbegin(), selection.SelectedVertices.rend(),
                    [&](int32_t v) { return v >= 0 && static_cast<std::size_t>(v) < count; });
  joined[static_cast<std::size_t>(kept)] = 0;

  GeosetStep step = BeginGeosetEdit(*geoset, geosetIndex, selection);
  // The centre is taken while the selection still names every joined vertex.
  geoset->Vertices[static_cast<std::size_t>(kept)] = SelectionCentre(*geoset, selection);
  for (TFace& list : geoset->Faces) {
    for (int32_t& v : list) {
      if (v >= 0 && static_cast<std::size_t>(v) < count && joined[static_cast<std::size_t>(v)]) {
        // Example: joining 2, 5 and 7, with 7 selected last, turns triangle (2, 5, 9) into (7, 7,
        // 9), which stays.
        v = kept;
      }
    }
  }
  // Only the joined vertices are erased; the kept one survives under its renumbered index.
  RemapSelection(selection, EraseVertices(*geoset, joined));
  selection.SelectedVertices.clear();
  // Only a triangle that became a single point goes; two equal corners stay.
  DropTriangles(*geoset, [](int32_t a, int32_t b, int32_t c) { return a == b && b == c; });
  CompactGeoset(*geoset);
  return UndoStep{std::move(step)};
}

}  // namespace tarkel
