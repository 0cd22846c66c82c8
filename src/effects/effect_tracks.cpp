#include "effects/effect_tracks.h"

#include <cmath>
#include <cstddef>

namespace tarkel {
namespace {

// The smallest frame > `after` at which a key at `keyFrame` of a loop of
// `duration` frames comes round again.
int64_t NextLoopFrame(int64_t keyFrame, int64_t duration, int64_t after) {
  const int64_t laps = (after - keyFrame) / duration;
  int64_t frame = keyFrame + laps * duration;
  while (frame <= after) frame += duration;
  while (frame - duration > after) frame -= duration;
  return frame;
}

}  // namespace

int32_t TrackIndex(float value) {
  if (!std::isfinite(value) || std::fabs(value) > 2e9f) return -1;
  return static_cast<int32_t>(std::lround(value));
}

float ValueOrTrack(const Model& model, float value, bool isStatic, int32_t frame,
                   const AnimationInterval& interval) {
  if (isStatic) return value;
  return EvaluateTrack(model, TrackIndex(value), frame, TrackKind::kScalar, interval)[0];
}

Vec3 ColourOrTrack(const Model& model, const Vec3& value, bool isStatic, int32_t frame,
                   const AnimationInterval& interval) {
  if (isStatic) return value;
  const TrackValue colour =
      EvaluateTrack(model, TrackIndex(value.x), frame, TrackKind::kScaling, interval);
  return {colour[0], colour[1], colour[2]};
}

bool VisibleAt(const Model& model, int32_t track, int32_t frame,
               const AnimationInterval& interval) {
  return EvaluateTrack(model, track, frame, TrackKind::kVisibility, interval)[0] > 0;
}

float KeyedSum(const Model& model, int32_t track, int64_t after, int64_t upTo,
               const AnimationInterval& interval) {
  if (track < 0 || static_cast<std::size_t>(track) >= model.Controllers.size()) return 0;
  const TController& keys = model.Controllers[track];
  int64_t loop = 0;
  if (keys.GlobalSeqId >= 0) {
    if (static_cast<std::size_t>(keys.GlobalSeqId) >= model.GlobalSequences.size()) return 0;
    loop = model.GlobalSequences[keys.GlobalSeqId];
    if (loop <= 0) return 0;  // a held clock never passes a key
  }
  float sum = 0;
  for (std::size_t key = 0; key < keys.KeyCount(); ++key) {
    const int64_t frame = keys.Frame(key);
    if (loop > 0) {
      if (frame < 0 || frame >= loop) continue;
      for (int64_t at = NextLoopFrame(frame, loop, after); at <= upTo; at += loop) {
        sum += keys.Value(key)[0];
      }
    } else if (frame > after && frame <= upTo && frame >= interval.RangeStart &&
               frame <= interval.RangeEnd) {
      sum += keys.Value(key)[0];
    }
  }
  return sum;
}

}  // namespace tarkel
