/*
 * Pure arithmetic on a FrameRange for the animation timeline: tick placement, frame-to-pixel
 * mapping both ways, the sorted list of key frames and stepping through it, and playback
 * wrap-around. Span and Clamp work in 64 bits, so a range covering the whole int32 range neither
 * overflows nor divides by zero.
 */
#include "edit/animation/timeline.h"

#include <algorithm>
#include <cmath>

namespace tarkel {

namespace {

int64_t Span(FrameRange range) {
  // For Start 10 and End 10 the span is 1, not 0.
  return std::max<int64_t>(1, int64_t{range.End} - range.Start);
}

int32_t Clamp(int64_t frame, FrameRange range) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, range.Start, range.End));
}

}  // namespace

FrameRange NormalisedRange(int32_t start, int32_t end) {
  return start <= end ? FrameRange{start, end} : FrameRange{end, start};
}

int32_t TickStep(FrameRange range) {
  // Integer division: range 0..25 gives step 2, and 0..5 gives 1.
  return static_cast<int32_t>(std::max<int64_t>(1, (int64_t{range.End} - range.Start) / 10));
}

std::vector<int32_t> TickFrames(FrameRange range) {
  const int64_t step = TickStep(range);
  std::vector<int32_t> ticks;
  int64_t n = range.Start;
  // The do-while guarantees one tick even for an empty range; 0..25 with step 2 gives 0, 2, …, 24.
  do {
    ticks.push_back(static_cast<int32_t>(n));
    n += step;
  } while (n < range.End);
  return ticks;
}

int FrameToX(int32_t frame, FrameRange range, int width) {
  const double scale = static_cast<double>(width) / static_cast<double>(Span(range));
  // For range 0..100 and width 200, frame 50 maps to x 100; frames outside the range map outside
  // the strip.
  return static_cast<int>(std::lround(static_cast<double>(int64_t{frame} - range.Start) * scale));
}

int32_t XToFrame(int x, FrameRange range, int width) {
  if (width <= 0) return range.Start;
  const double scale = static_cast<double>(width) / static_cast<double>(Span(range));
  // The inverse of FrameToX, rounded and clamped: in that example x 101 gives 50.5, which rounds
  // to frame 51.
  return Clamp(std::llround(static_cast<double>(x) / scale) + range.Start, range);
}

std::vector<int32_t> KeyFrames(const Model& model) {
  std::vector<int32_t> frames;
  for (const TController& track : model.Controllers) {
    frames.insert(frames.end(), track.Frames().begin(), track.Frames().end());
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

int32_t PreviousKeyFrame(const std::vector<int32_t>& keys, int32_t frame, FrameRange range) {
  // lower_bound finds the first key at or after `frame`, so the key before it is strictly earlier;
  // `keys` must be sorted, as KeyFrames returns them.
  const auto below = std::lower_bound(keys.begin(), keys.end(), frame);
  const int64_t target = below == keys.begin() ? range.Start : *(below - 1);
  return Clamp(target, range);
}

int32_t NextKeyFrame(const std::vector<int32_t>& keys, int32_t frame, FrameRange range) {
  const auto above = std::upper_bound(keys.begin(), keys.end(), frame);
  const int64_t target = above == keys.end() ? range.End : *above;
  return Clamp(target, range);
}

int32_t AdvancePlayback(FrameRange range, int32_t frame, int64_t advance) {
  const int64_t next = int64_t{frame} + advance;
  // Only going past End wraps; landing exactly on End stays there, and a result before Start is
  // clamped up to it.
  return next > range.End ? range.Start : Clamp(next, range);
}

}  // namespace tarkel
