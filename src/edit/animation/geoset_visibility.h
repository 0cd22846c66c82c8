#pragma once

// The invisibility box of bone editing: a geoset is shown or hidden at a
// frame by a stepped key in its geoset animation's alpha track.

#include <cstdint>
#include <optional>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

// The alpha track the box writes into for geoset `geosetIndex` (0-based):
// that of the first geoset animation of the geoset when it is a stepped
// (DontInterp) sequence-time track that exists. Nothing otherwise — no
// animation, a static alpha, a smoothly varying or global-sequence track, or
// an index naming no track — and the box is not offered.
std::optional<int32_t> SteppedAlphaTrack(const Model& model, int32_t geosetIndex);

// Whether the geoset is hidden at `frame` (alpha 0 or less), when the box is
// offered.
std::optional<bool> GeosetInvisibleAt(const Model& model, int32_t geosetIndex, int32_t frame,
                                      const AnimationInterval& interval);

}  // namespace tarkel
