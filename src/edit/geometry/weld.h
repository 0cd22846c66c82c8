#pragma once

// Welding the selected vertices of a geoset into one.

#include <cstdint>
#include <optional>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Joins the selected vertices of geoset `geosetIndex` (0-based) into the one
// selected last, which moves to their centre and keeps its own normal,
// texture coordinates and matrix group; every primitive takes it in place
// of the others, which are deleted. Triangles left with three equal corners
// go, those with two stay. The selection is emptied. Nothing happens with
// fewer than two vertices selected.
std::optional<UndoStep> Weld(Model& model, int32_t geosetIndex, VertexSelection& selection);

}  // namespace tarkel
