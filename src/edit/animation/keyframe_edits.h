#pragma once

// Animation edits over the model's tracks, each returning the step that
// takes it back (the tracks as they were); nothing when no key changed.

#include <cstdint>
#include <optional>

#include "edit/animation/pose_clipboard.h"
#include "edit/animation/timeline.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// "Очистить": every key within the range from the sequence-time tracks.
std::optional<UndoStep> ClearKeysIn(Model& model, FrameRange range);

// A copied pose written as keys at `frame`.
std::optional<UndoStep> PastePoseAt(Model& model, const PoseClipboard& pose, int32_t frame);

// The "Невидимость" box: a stepped key of the geoset's alpha track (0-based
// geoset); nothing when the geoset has no such track.
std::optional<UndoStep> SetGeosetInvisibleAt(Model& model, int32_t geosetIndex, int32_t frame,
                                             bool invisible);

}  // namespace tarkel
