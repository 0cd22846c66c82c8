#pragma once

// Extruding the selected triangles of a geoset.

#include <cstdint>
#include <optional>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Extrudes the selected triangles (SelectedTriangles) of geoset
// `geosetIndex` (0-based): their vertices are copied onto new vertices,
// which become the selection, ready to be pulled out; the triangles move
// onto the copies (the cap) and each outer edge gets a wall of two
// triangles joining the old edge to the new one. Edges shared by two
// selected triangles are inner and get no wall. Old vertices that no
// triangle uses any more are deleted. Nothing happens when no triangle is
// selected.
std::optional<UndoStep> Extrude(Model& model, int32_t geosetIndex, VertexSelection& selection);

}  // namespace tarkel
