#pragma once

// The undo steps: typed values, one per edit, each holding exactly what its
// edit changed. Taking a step back swaps what it holds with the live state,
// so the same step then holds what redo needs, and back again.

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "edit/vertex_selection.h"
#include "model/model.h"

namespace tarkel {

// What the steps act on: the editor's model, its current geoset (1-based)
// and the selection of that geoset.
struct UndoTarget {
  Model& TheModel;
  int32_t& CurrentGeoset;
  VertexSelection& Selection;
};

// The selected and hidden vertices of the current geoset.
struct SelectionStep {
  VertexSelection Selection;
};

// The positions of some vertices of one geoset (the moved ones), with the
// geoset's geometry-changed flag.
struct PositionsStep {
  int32_t GeosetIndex = 0;  // 0-based
  std::vector<int32_t> Vertices;
  std::vector<Vec3> Positions;
  bool GeometryChanged = false;
};

// Which geoset is current, with its selection.
struct GeosetSwitchStep {
  int32_t Geoset = 0;  // 1-based
  VertexSelection Selection;
};

using UndoStep = std::variant<SelectionStep, PositionsStep, GeosetSwitchStep>;

// Exchanges the step's contents with the live state: undo, then redo.
void SwapWithLive(UndoStep& step, UndoTarget target);

// Whether the step changes what a saved file holds (a selection does not).
bool ChangesModelData(const UndoStep& step);

// About how many bytes the step keeps alive, for the undo memory budget.
std::size_t StepBytes(const UndoStep& step);

}  // namespace tarkel
