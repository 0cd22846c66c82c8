#pragma once

// The selection rules of the vertex editor, over the selection lists alone.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edit/selection/vertex_selection.h"
#include "edit/view/view_input.h"
#include "model/records.h"

namespace tarkel {

// One vertex under the modifiers of a click: with none held the selection is
// emptied first and the vertex selected; Shift only adds, Ctrl only removes,
// anything else (Alt, another button) toggles. A hidden vertex is never
// added. A removed vertex's place is taken by the last entry, so the order
// of the others changes the way weld and the triangle tool see it.
void ToggleVertex(VertexSelection& selection, int32_t vertex, PointerModifiers modifiers);

// The rectangle ending: with no modifiers the selection becomes the
// unhidden vertices in `inside`; otherwise each of them is applied as a
// click with the modifiers (and Alt, so the selection is not emptied per
// vertex). `vertexCount` is the geoset's.
void ApplyRectangle(VertexSelection& selection, const std::vector<int32_t>& inside,
                    PointerModifiers modifiers, std::size_t vertexCount);

// Hides the selected vertices that are not hidden yet and empties the
// selection.
void HideSelected(VertexSelection& selection, std::size_t vertexCount);

// The mean of the selected vertices, summed in single precision in selection
// order; (0, 0, 0) with none selected.
Vec3 SelectionCentre(const TGeoset& geoset, const VertexSelection& selection);

}  // namespace tarkel
