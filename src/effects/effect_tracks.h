#pragma once

// Reading the emitters' value-or-track properties at a frame.

#include <cstdint>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

// The track a value-or-track property names (-1 for a value that names
// none): readers store the index as a float.
int32_t TrackIndex(float value);

// `value` itself when `isStatic`, else the track it names (the value holds
// the track's index) sampled at `frame`.
float ValueOrTrack(const Model& model, float value, bool isStatic, int32_t frame,
                   const AnimationInterval& interval);

// The colour stored blue, green, red (the model keeps the MDL order), static
// or from the track it names.
Vec3 ColourOrTrack(const Model& model, const Vec3& value, bool isStatic, int32_t frame,
                   const AnimationInterval& interval);

// Whether a visibility track (-1 for none) shows its emitter at `frame`.
bool VisibleAt(const Model& model, int32_t track, int32_t frame, const AnimationInterval& interval);

// The sum of the values of `track`'s keys that fall in the frames
// (after, upTo] and inside `interval`; a track on a global sequence counts a
// key each time its own clock passes it.
float KeyedSum(const Model& model, int32_t track, int64_t after, int64_t upTo,
               const AnimationInterval& interval);

}  // namespace tarkel
