#pragma once

// Adding a triangle over selected vertices.

#include <cstdint>
#include <optional>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Appends the triangle of the first three selected vertices, wound in the
// order they were selected, to the last triangle list of geoset
// `geosetIndex` (0-based), which gets one when it has none. Nothing happens
// with fewer than three vertices selected.
std::optional<UndoStep> CreateTriangle(Model& model, int32_t geosetIndex,
                                       VertexSelection& selection);

}  // namespace tarkel
