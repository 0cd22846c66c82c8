#pragma once

// The key editor's edits of one track of Model::Controllers, named by its
// index: a key added or replaced, keys deleted, a key moved to another
// frame, the interpolation changed, the global sequence assigned. Each
// checks everything first and changes nothing when it refuses; every track
// it leaves keeps its keys in increasing frame order, no two on one frame.
//
// A track that several records refer to (the model allows it) is edited for
// all of them: the key editor shows the track, and whoever shares it shares
// its keys, as the file that shared it meant.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/model.h"

namespace tarkel {

enum class TrackRefusal {
  Busy,             // the editor is in the middle of another edit
  NoSuchTrack,      // the index names no track, or the property has none
  NoSuchKey,        // no key stands on a frame named
  FrameTaken,       // a key already stands on the frame a key moves to
  LastKey,          // deleting would leave the track without keys
  WrongValueCount,  // not the track's 1, 3 or 4 floats
  NotFinite,        // a value or tangent is infinite or not a number
  ZeroRotation,     // a quaternion of length 0 cannot be normalised
  NoTangents,       // tangents given for a track that has none
  NoSuchGlobalSequence,
  NotAnimatable,  // no key may animate the property
  NoStaticValue,  // a static value given where the record keeps none
  OutOfRange,     // a static value outside the property's range
  NotWhole,       // a static value with a fraction for a whole-number property
  AlreadyStatic,
  AlreadyAnimated,
};

// The floats of a key as typed: its value and, for Hermite and Bezier
// tracks, both tangents or neither. A rotation is a quaternion x y z w,
// normalised here; its tangents are control rotations and normalised too.
struct KeyInput {
  std::vector<float> Value;
  std::vector<float> InTan;
  std::vector<float> OutTan;
};

// Why `input` cannot be a key of `track`; nothing when it can.
std::optional<TrackRefusal> CheckKeyInput(const TController& track, const KeyInput& input);

// The key at `frame`: added in frame order, or the one there replaced.
// Without tangents a new key of a Hermite or Bezier track starts flat and a
// replaced one keeps its curve's shape about the new value (SetKey).
std::optional<TrackRefusal> SetTrackKey(Model& model, int32_t track, int32_t frame,
                                        const KeyInput& input);

// Deletes the keys on `frames`; all of them must hold one, and at least one
// key stays (a property without keys is made static instead).
std::optional<TrackRefusal> DeleteTrackKeys(Model& model, int32_t track,
                                            std::span<const int32_t> frames);

// The key on `from` moves to `to` with its value and tangents, refused when
// a key stands on `to`. Moving a key onto its own frame changes nothing.
std::optional<TrackRefusal> MoveTrackKey(Model& model, int32_t track, int32_t from, int32_t to);

// Every key keeps its frame and value. Tangents are made flat whenever the
// new interpolation uses them and the old one differs (zero slopes for
// Hermite, control points on the value for Bezier and for a Hermite
// rotation's control rotations): neither kind's tangents mean anything to
// the other, and flat ones never overshoot the values the user typed.
std::optional<TrackRefusal> SetTrackInterpolation(Model& model, int32_t track,
                                                  InterpolationType interpolation);

// `globalSequence` 0-based, -1 for sequence time.
std::optional<TrackRefusal> SetTrackGlobalSequence(Model& model, int32_t track,
                                                   int32_t globalSequence);

}  // namespace tarkel
