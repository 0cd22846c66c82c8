#pragma once

// Writing keys into tracks: the keyframe operations of bone editing, pose
// paste, clearing and the geoset visibility box. Every track they leave
// keeps its keys in increasing frame order with no two keys on one frame.

#include <cstdint>
#include <span>
#include <vector>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

// Components of a track of `kind`: 4 for rotations, 1 for scalars and
// visibility, 3 otherwise.
int32_t ComponentCountOf(TrackKind kind);

// A key of `track` at `frame` holding `value`, with neutral tangents where
// the track has them (flat slopes; control points and a Hermite rotation's
// control rotations on the value).
TControllerKey NeutralKey(const TController& track, int32_t frame, const TrackValue& value);

// Writes `value` at `frame`: a key already on that frame takes the value,
// otherwise a key is inserted in frame order. A new key of a Hermite or
// Bezier track gets neutral tangents (flat slopes; control points and a
// Hermite rotation's control rotations on the value); an overwritten one
// keeps its curve's shape around the new value.
void SetKey(TController& track, int32_t frame, const TrackValue& value);

// Appends a DontInterp sequence-time track of `kind` whose only key is
// `value` at `frame`; returns its index. Hooking it to a node is the
// caller's job.
int32_t CreateTrack(Model& model, TrackKind kind, int32_t frame, const TrackValue& value);

// Makes a track ready for a dragged key: a lone key gets a twin one frame
// later, and a DontInterp track becomes Linear with each step turned into a
// one-frame ramp, so the keys around an edit keep their look. Hermite and
// Bezier tracks keep their curves.
void PrepareTrackForEditing(TController& track);

// Whether ClearKeys would remove a key of `track`.
bool HasKeysIn(const TController& track, int32_t first, int32_t last);

// Removes from every sequence-time track the keys within first..last;
// global-sequence tracks run on another clock and are left alone. Returns
// the indexes of the tracks that lost keys.
std::vector<int32_t> ClearKeys(Model& model, int32_t first, int32_t last);

}  // namespace tarkel
