#pragma once

// Inserting the meshes of a 3DS file as a new geoset, as one undoable edit.

#include <cstdint>
#include <optional>
#include <string>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

// Appends the meshes of the 3DS file at `path` as one geoset bound to the
// matrix group of the one selected vertex of `currentGeoset` (1-based), with
// a team-coloured material (reused when the model has one); the new geoset
// becomes current with nothing selected. Without exactly one selected vertex,
// or when the file holds no points, nothing changes and there is no step. A
// file that cannot be read or parsed is the error, the model unchanged.
Expected<std::optional<UndoStep>> InsertThreeDs(Model& model, int32_t& currentGeoset,
                                                VertexSelection& selection,
                                                const std::string& path);

}  // namespace tarkel
