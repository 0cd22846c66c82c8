/*
 * Wraps the 3DS import as one undoable edit. It checks the 1-based current geoset and the single
 * selected vertex, records the model's structure, then runs the import. On success it makes the
 * new geoset current with an empty selection.
 */
#include "edit/clipboard/insert_three_ds.h"

#include <utility>

#include "imports/three_ds_import.h"

namespace tarkel {

Expected<std::optional<UndoStep>> InsertThreeDs(Model& model, int32_t& currentGeoset,
                                                VertexSelection& selection,
                                                const std::string& path) {
  // 1-based to 0-based; a current geoset of 0 gives -1, rejected below.
  const int32_t geoset = currentGeoset - 1;
  if (geoset < 0 || static_cast<std::size_t>(geoset) >= model.Geosets.size() ||
      selection.SelectedVertices.size() != 1) {
    // An empty optional means no step and no error; the import never runs.
    return std::optional<UndoStep>();
  }
  const int32_t vertex = selection.SelectedVertices.front();
  if (vertex < 0 || static_cast<std::size_t>(vertex) >=
                        model.Geosets[static_cast<std::size_t>(geoset)].Vertices.size()) {
    return std::optional<UndoStep>();
  }

  // Counts taken before the import: undo removes exactly what it appended,
  // never a texture or material that was there already.
  StructureStep before = StructureBefore(model, currentGeoset, selection);
  const Expected<ThreeDsInsert> inserted = ImportThreeDs(model, path, geoset, vertex);
  // A read failure returns the error, leaving currentGeoset and selection untouched.
  if (!inserted) return inserted.error();
  // Any other outcome gives no step, and the snapshot is dropped.
  if (inserted->Outcome != ThreeDsOutcome::GeosetAdded) return std::optional<UndoStep>();
  currentGeoset = inserted->NewGeoset + 1;
  selection.Clear();
  return std::optional<UndoStep>(AddedGeoset(std::move(before), inserted->NewGeoset));
}

}  // namespace tarkel
