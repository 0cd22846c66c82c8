#pragma once

// Taking a geoset out of the model, and with it every reference to it.

#include <cstdint>
#include <optional>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Removes the current geoset (`currentGeoset` is 1-based) and fixes every
// reference to it; geoset 1 becomes current with nothing selected or
// hidden. Nothing happens, and nothing is returned, when it is the only
// geoset or there is no such geoset.
std::optional<UndoStep> DeleteGeoset(Model& model, int32_t& currentGeoset,
                                     VertexSelection& selection);

// Fixes what refers to geoset `geosetIndex` (0-based) as it leaves the
// model: every geoset animation of it is removed; a bone bound to one of
// those animations gets "None" (−2) and a helper −1; a bone bound to the
// geoset gets "Multiple" (−3) and a helper −1; higher geoset and geoset
// animation ids move down to follow their records.
void RemoveGeosetReferences(Model& model, int32_t geosetIndex);

}  // namespace tarkel
