#pragma once

// Binding vertices of a geoset to a skeleton node and unbinding them, each
// as the step that takes it back: the geoset's matrix groups, not the whole
// geoset.

#include <cstdint>
#include <optional>
#include <vector>

#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// Binds `vertices` of geoset `geosetIndex` (0-based) also to node
// `objectId`; nothing when no vertex changed.
std::optional<UndoStep> AttachToNode(Model& model, int32_t geosetIndex,
                                     const std::vector<int32_t>& vertices, int32_t objectId);

struct DetachEdit {
  std::optional<UndoStep> Step;  // nothing when no vertex changed
  bool SomeRefused = false;      // vertices bound to that node alone keep it
};

DetachEdit DetachFromNode(Model& model, int32_t geosetIndex, const std::vector<int32_t>& vertices,
                          int32_t objectId);

}  // namespace tarkel
