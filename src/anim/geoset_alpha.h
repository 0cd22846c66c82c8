#pragma once

// How opaque the game shows a geoset: its geoset animation's alpha, static or
// keyed.

#include <cstdint>
#include <vector>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

// The alpha `anim` gives its geoset at `frame` of `interval`; a static alpha
// below 0 (none stored) reads as opaque.
float GeosetAlphaAt(const Model& model, const TGeosetAnim& anim, int32_t frame,
                    const AnimationInterval& interval);

// Per geoset, whether the game hides it on a unit standing in its first
// sequence: its alpha at that sequence's first frame is 0. Gore, death and
// spell parts are made so; a model without sequences hides only what a
// static alpha of 0 hides.
std::vector<char> GeosetsHiddenAtFirstFrame(const Model& model);

}  // namespace tarkel
