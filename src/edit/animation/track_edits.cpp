/*
 * Edits of one track named by its index in Model::Controllers, each returning why it refused, or
 * nothing on success. TrackAt resolves the index, and KeyOn and InsertionPoint binary-search the
 * track's sorted frames. CheckFloats and KeyFloats check and normalise the typed floats before
 * anything is written. Keys without tangents go through SetKey, while keys with tangents are built
 * here and replaced or inserted directly. Switching a tangent track to another interpolation
 * rebuilds every key with NeutralKey.
 */
#include "edit/animation/track_edits.h"

#include <algorithm>
#include <cmath>

#include "anim/quaternion.h"
#include "edit/animation/track_keys.h"

namespace tarkel {

namespace {

TController* TrackAt(Model& model, int32_t track) {
  // An out-of-range index gives null, which each edit turns into NoSuchTrack.
  if (track < 0 || static_cast<std::size_t>(track) >= model.Controllers.size()) return nullptr;
  return &model.Controllers[static_cast<std::size_t>(track)];
}

// The index of the key on `frame`; nothing when none stands there.
std::optional<std::size_t> KeyOn(const TController& track, int32_t frame) {
  // The binary search relies on the frames being in increasing order, which every edit here keeps.
  const auto frames = track.Frames();
  const auto at = std::lower_bound(frames.begin(), frames.end(), frame);
  if (at == frames.end() || *at != frame) return std::nullopt;
  return static_cast<std::size_t>(at - frames.begin());
}

std::size_t InsertionPoint(const TController& track, int32_t frame) {
  const auto frames = track.Frames();
  return static_cast<std::size_t>(std::lower_bound(frames.begin(), frames.end(), frame) -
                                  frames.begin());
}

std::optional<TrackRefusal> CheckFloats(const TController& track, std::span<const float> floats) {
  // The count must match exactly; e.g. three floats for a four-component rotation track give
  // WrongValueCount.
  if (floats.size() != static_cast<std::size_t>(track.ComponentCount())) {
    return TrackRefusal::WrongValueCount;
  }
  if (!std::all_of(floats.begin(), floats.end(), [](float f) { return std::isfinite(f); })) {
    return TrackRefusal::NotFinite;
  }
  // Only rotations have four components.
  if (track.ComponentCount() == 4 &&
      std::all_of(floats.begin(), floats.end(), [](float f) { return f == 0.0f; })) {
    return TrackRefusal::ZeroRotation;
  }
  return std::nullopt;
}

// The floats as a key holds them: a rotation normalised.
TrackValue KeyFloats(const TController& track, std::span<const float> floats) {
  TrackValue value{};
  std::copy(floats.begin(), floats.end(), value.begin());
  // Only four-component tracks are normalised, after CheckFloats has ruled out the zero
  // quaternion, which could not be.
  if (track.ComponentCount() == 4) value = NormalizeQuaternion(value);
  return value;
}

}  // namespace

std::optional<TrackRefusal> CheckKeyInput(const TController& track, const KeyInput& input) {
  if (std::optional<TrackRefusal> refusal = CheckFloats(track, input.Value)) return refusal;
  // Giving either tangent counts as giving tangents, and both are then checked, so an empty InTan
  // beside a full OutTan fails with WrongValueCount.
  const bool tangents = !input.InTan.empty() || !input.OutTan.empty();
  if (!tangents) return std::nullopt;
  if (!track.HasTangents()) return TrackRefusal::NoTangents;
  if (std::optional<TrackRefusal> refusal = CheckFloats(track, input.InTan)) return refusal;
  return CheckFloats(track, input.OutTan);
}

std::optional<TrackRefusal> SetTrackKey(Model& model, int32_t track, int32_t frame,
                                        const KeyInput& input) {
  TController* held = TrackAt(model, track);
  if (held == nullptr) return TrackRefusal::NoSuchTrack;
  if (std::optional<TrackRefusal> refusal = CheckKeyInput(*held, input)) return refusal;
  const TrackValue value = KeyFloats(*held, input.Value);
  // CheckKeyInput lets through only both tangents or neither, so an empty InTan means none were
  // typed and SetKey supplies or reshapes them.
  if (input.InTan.empty()) {
    SetKey(*held, frame, value);
    return std::nullopt;
  }
  TControllerKey key{frame, value, KeyFloats(*held, input.InTan), KeyFloats(*held, input.OutTan)};
  // A key already on the frame is overwritten with the typed tangents; otherwise the new key goes
  // in at its sorted position.
  if (const std::optional<std::size_t> at = KeyOn(*held, frame)) {
    held->ReplaceKey(*at, key);
  } else {
    held->InsertKey(InsertionPoint(*held, frame), key);
  }
  return std::nullopt;
}

std::optional<TrackRefusal> DeleteTrackKeys(Model& model, int32_t track,
                                            std::span<const int32_t> frames) {
  TController* held = TrackAt(model, track);
  if (held == nullptr) return TrackRefusal::NoSuchTrack;
  std::vector<std::size_t> keys;
  for (const int32_t frame : frames) {
    const std::optional<std::size_t> at = KeyOn(*held, frame);
    // Any frame without a key refuses the whole call before a single key is erased.
    if (!at) return TrackRefusal::NoSuchKey;
    keys.push_back(*at);
  }
  std::sort(keys.begin(), keys.end());
  // Duplicate frames collapse so the count below compares distinct keys; frames {5, 5} on a
  // two-key track delete one key instead of refusing as LastKey.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.size() >= held->KeyCount()) return TrackRefusal::LastKey;
  // From the back, so the indexes still to go stay where they are.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) held->EraseKeys(*key, *key + 1);
  return std::nullopt;
}

std::optional<TrackRefusal> MoveTrackKey(Model& model, int32_t track, int32_t from, int32_t to) {
  TController* held = TrackAt(model, track);
  if (held == nullptr) return TrackRefusal::NoSuchTrack;
  const std::optional<std::size_t> at = KeyOn(*held, from);
  if (!at) return TrackRefusal::NoSuchKey;
  if (from == to) return std::nullopt;
  // Checked before erasing, so a refusal leaves the track untouched.
  if (KeyOn(*held, to)) return TrackRefusal::FrameTaken;
  TControllerKey key = held->Key(*at);
  key.Frame = to;
  // Erasing first means InsertionPoint searches the frames without the old key, so the returned
  // index is right for the track as it will be.
  held->EraseKeys(*at, *at + 1);
  held->InsertKey(InsertionPoint(*held, to), key);
  return std::nullopt;
}

std::optional<TrackRefusal> SetTrackInterpolation(Model& model, int32_t track,
                                                  InterpolationType interpolation) {
  TController* held = TrackAt(model, track);
  if (held == nullptr) return TrackRefusal::NoSuchTrack;
  // Choosing the same interpolation changes nothing and keeps the existing tangents.
  if (held->InterpType() == interpolation) return std::nullopt;
  held->SetInterpType(interpolation);
  // The new interpolation is set first so HasTangents and NeutralKey see it; a track without
  // tangents keeps its keys as they are.
  if (!held->HasTangents()) return std::nullopt;
  for (std::size_t key = 0; key < held->KeyCount(); ++key) {
    TrackValue value{};
    // The value is copied into a zeroed TrackValue because the track's span holds only its own
    // component count of floats.
    std::ranges::copy(held->Value(key), value.begin());
    // Each key keeps its frame and value but gets neutral tangents for the new interpolation:
    // control points on the value for Bezier and Hermite rotations, default tangents otherwise.
    held->ReplaceKey(key, NeutralKey(*held, held->Frame(key), value));
  }
  return std::nullopt;
}

std::optional<TrackRefusal> SetTrackGlobalSequence(Model& model, int32_t track,
                                                   int32_t globalSequence) {
  TController* held = TrackAt(model, track);
  if (held == nullptr) return TrackRefusal::NoSuchTrack;
  // -1 selects sequence time; any other negative value, or an index at or past GlobalSequences'
  // size, is refused.
  if (globalSequence < -1 || (globalSequence >= 0 && static_cast<std::size_t>(globalSequence) >=
                                                         model.GlobalSequences.size())) {
    return TrackRefusal::NoSuchGlobalSequence;
  }
  held->GlobalSeqId = globalSequence;
  return std::nullopt;
}

}  // namespace tarkel
