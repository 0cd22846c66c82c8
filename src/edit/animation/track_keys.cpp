#include "edit/animation/track_keys.h"

#include <algorithm>
#include <limits>

#include "anim/quaternion.h"

namespace tarkel {

namespace {

// A Hermite rotation's tangents are control rotations, not slopes.
bool IsHermiteRotation(const TController& track) {
  return track.InterpType() == kHermite && track.ComponentCount() == 4;
}

// The turn from `from` to `to` applied to the control rotation `tangent`,
// so an overwritten key's curve keeps its shape about the new value.
void TurnWithKey(std::span<float> tangent, const Quaternion& from, const Quaternion& to) {
  const Quaternion inverse{-from[0], -from[1], -from[2], from[3]};
  const Quaternion turn =
      MultiplyQuaternions(NormalizeQuaternion(to), NormalizeQuaternion(inverse));
  const Quaternion held{tangent[0], tangent[1], tangent[2], tangent[3]};
  const Quaternion turned = MultiplyQuaternions(turn, held);
  std::copy(turned.begin(), turned.end(), tangent.begin());
}

}  // namespace

TControllerKey NeutralKey(const TController& track, int32_t frame, const TrackValue& value) {
  TControllerKey key;
  key.Frame = frame;
  key.Value = value;
  // Control points and control rotations are values: on the key they leave
  // the curve flat there, as zero slopes do for other Hermite tracks (a zero
  // control rotation would read as the identity and swing the neighbours).
  if (track.InterpType() == kBezier || IsHermiteRotation(track)) {
    key.InTan = value;
    key.OutTan = value;
  }
  return key;
}

int32_t ComponentCountOf(TrackKind kind) {
  switch (kind) {
    case TrackKind::kRotation:
      return 4;
    case TrackKind::kScalar:
    case TrackKind::kVisibility:
      return 1;
    case TrackKind::kTranslation:
    case TrackKind::kScaling:
      return 3;
  }
  return 1;
}

void SetKey(TController& track, int32_t frame, const TrackValue& value) {
  const auto frames = track.Frames();
  const auto at = static_cast<std::size_t>(std::lower_bound(frames.begin(), frames.end(), frame) -
                                           frames.begin());
  if (at == track.KeyCount() || track.Frame(at) != frame) {
    track.InsertKey(at, NeutralKey(track, frame, value));
    return;
  }
  const std::span<float> held = track.Value(at);
  if (IsHermiteRotation(track)) {
    const Quaternion from{held[0], held[1], held[2], held[3]};
    const Quaternion to{value[0], value[1], value[2], value[3]};
    TurnWithKey(track.InTan(at), from, to);
    TurnWithKey(track.OutTan(at), from, to);
  } else if (track.InterpType() == kBezier) {
    for (std::size_t c = 0; c < held.size(); ++c) {
      const float shift = value[c] - held[c];
      track.InTan(at)[c] += shift;
      track.OutTan(at)[c] += shift;
    }
  }
  std::copy_n(value.begin(), held.size(), held.begin());
}

int32_t CreateTrack(Model& model, TrackKind kind, int32_t frame, const TrackValue& value) {
  TController track(kDontInterp, ComponentCountOf(kind));
  track.AppendKey(NeutralKey(track, frame, value));
  model.Controllers.push_back(std::move(track));
  return static_cast<int32_t>(model.Controllers.size() - 1);
}

void PrepareTrackForEditing(TController& track) {
  if (track.KeyCount() == 1 && track.Frame(0) < std::numeric_limits<int32_t>::max()) {
    TControllerKey twin = track.Key(0);
    ++twin.Frame;
    track.AppendKey(twin);
  }
  if (track.InterpType() == kDontInterp || track.InterpType() == 0) {
    // Walking backwards, each step gets a hold key one frame before the key
    // that ends it; inserting there leaves the keys still to visit in place.
    for (std::size_t i = track.KeyCount(); i-- > 1;) {
      if (track.Frame(i) - 1 > track.Frame(i - 1)) {
        TControllerKey hold = track.Key(i - 1);
        hold.Frame = track.Frame(i) - 1;
        track.InsertKey(i, hold);
      }
    }
    track.SetInterpType(kLinear);
  }
}

bool HasKeysIn(const TController& track, int32_t first, int32_t last) {
  const auto frames = track.Frames();
  return track.GlobalSeqId < 0 && std::any_of(frames.begin(), frames.end(), [&](int32_t frame) {
           return frame >= first && frame <= last;
         });
}

std::vector<int32_t> ClearKeys(Model& model, int32_t first, int32_t last) {
  std::vector<int32_t> changed;
  for (std::size_t t = 0; t < model.Controllers.size(); ++t) {
    TController& track = model.Controllers[t];
    if (!HasKeysIn(track, first, last)) continue;
    const auto inRange = [&](std::size_t key) {
      return track.Frame(key) >= first && track.Frame(key) <= last;
    };
    // Each run of keys within the range goes at once, from the back.
    for (std::size_t i = track.KeyCount(); i-- > 0;) {
      if (!inRange(i)) continue;
      std::size_t start = i;
      while (start > 0 && inRange(start - 1)) --start;
      track.EraseKeys(start, i + 1);
      i = start;
    }
    changed.push_back(static_cast<int32_t>(t));
  }
  return changed;
}

}  // namespace tarkel
