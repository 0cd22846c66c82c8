/*
 * Turns the selection into one flag per vertex. If every vertex goes and other geosets exist, the
 * work is handed to DeleteGeoset. Otherwise the flagged vertices are erased with their primitives
 * and the geoset is compacted. The outcome says which case happened.
 */
#include "edit/geometry/delete_vertices.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "edit/geometry/delete_geoset.h"
#include "edit/geometry/geoset_compaction.h"
#include "edit/geometry/geoset_edit.h"
#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

DeleteOutcome DeleteSelectedVertices(Model& model, int32_t& currentGeoset,
                                     VertexSelection& selection) {
  const int32_t index = currentGeoset - 1;
  TGeoset* geoset = GeosetAt(model, index);
  if (!geoset) return {};
  const std::size_t count = geoset->Vertices.size();
  std::vector<char> remove = VertexFlags(selection.SelectedVertices, count);
  // Counts distinct in-range vertices, because VertexFlags ignores duplicates and out-of-range
  // indices.
  const auto removed = static_cast<std::size_t>(std::count(remove.begin(), remove.end(), 1));
  if (removed == 0) return {};

  DeleteResult result = DeleteResult::Deleted;
  if (removed == count) {
    if (model.Geosets.size() > 1) {
      return {DeleteResult::GeosetDeleted, DeleteGeoset(model, currentGeoset, selection)};
    }
    // Deleting one vertex after another, the last one would be refused.
    const auto last =
        std::find_if(selection.SelectedVertices.rbegin(), selection.SelectedVertices.rend(),
                     [&](int32_t v) { return v >= 0 && static_cast<std::size_t>(v) < count; });
    // Every vertex being flagged means some selected index is in range, so `last` is found; the
    // one selected last is unflagged and survives.
    remove[static_cast<std::size_t>(*last)] = 0;
    result = DeleteResult::LastVertexKept;
  }

  // The undo step is taken after the flags are settled but before the geoset changes.
  GeosetStep step = BeginGeosetEdit(*geoset, index, selection);
  RemapSelection(selection, EraseVertices(*geoset, remove));
  selection.SelectedVertices.clear();
  CompactGeoset(*geoset);
  return {result, UndoStep{std::move(step)}};
}

}  // namespace tarkel
