#pragma once

// Deleting the selected vertices of the current geoset, with the triangles
// that use them; a geoset left with no vertex leaves the model.

#include <cstdint>
#include <optional>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

enum class DeleteResult {
  Deleted,
  GeosetDeleted,   // every vertex went, so the geoset was removed
  LastVertexKept,  // the only geoset keeps the last vertex of the selection
};

struct DeleteOutcome {
  DeleteResult Result = DeleteResult::Deleted;
  std::optional<UndoStep> Step;  // empty: nothing was selected
};

// Deletes the selected vertices of geoset `currentGeoset` (1-based) and
// every primitive that uses one, renumbers the hidden vertices and empties
// the selection. A geoset that would be left empty is removed (see
// DeleteGeoset) unless it is the model's only one, which keeps the vertex
// selected last.
DeleteOutcome DeleteSelectedVertices(Model& model, int32_t& currentGeoset,
                                     VertexSelection& selection);

}  // namespace tarkel
