#pragma once

// The timeline of the animation editor as numbers: the frames of its ticks,
// where a frame lies across the strip and back, the frames that hold a key,
// stepping between them, and playback's next frame. A range may be empty
// (a model without sequences, a sequence that starts where it ends) or
// reversed as a file gave it: spans count as at least 1 and are computed in
// 64 bits, so no frame divides by zero or overflows.

#include <cstdint>
#include <vector>

#include "model/model.h"

namespace tarkel {

// The frames shown, start ≤ end (a reversed interval shown turned round).
struct FrameRange {
  int32_t Start = 0;
  int32_t End = 0;
};

FrameRange NormalisedRange(int32_t start, int32_t end);

// The distance between labelled ticks: a tenth of the span, at least 1.
int32_t TickStep(FrameRange range);

// The labelled ticks: from the start by the step, at least one, while below
// the end (the last, unlabelled tick stands at the strip's right edge).
std::vector<int32_t> TickFrames(FrameRange range);

// Where frame `frame` stands across a strip `width` pixels wide, and the
// frame under x (clamped to the range).
int FrameToX(int32_t frame, FrameRange range, int width);
int32_t XToFrame(int x, FrameRange range, int width);

// Every frame that holds a key of any track of the model, ascending, once.
std::vector<int32_t> KeyFrames(const Model& model);

// The nearest key frame before (or after) `frame`; the range's start (end)
// when there is none; always within the range.
int32_t PreviousKeyFrame(const std::vector<int32_t>& keys, int32_t frame, FrameRange range);
int32_t NextKeyFrame(const std::vector<int32_t>& keys, int32_t frame, FrameRange range);

// The frame `advance` frames after `frame` in playback: past the end it
// starts again at the range's start.
int32_t AdvancePlayback(FrameRange range, int32_t frame, int64_t advance);

}  // namespace tarkel
