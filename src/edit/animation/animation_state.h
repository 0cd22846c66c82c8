#pragma once

// What the animation editor shows: the frame, the range of the timeline, the
// chosen sequence, the frames that hold keys, and how playback steps.

#include <cstdint>
#include <vector>

#include "edit/animation/timeline.h"

namespace tarkel {

// What the sequence fields take: an interval end up to this frame, a rarity
// from 1 to 20 (the window's arrows), a move speed up to 700, a playback
// step of 1 to 100 frames.
inline constexpr int32_t kIntervalEndMax = 3600000;
inline constexpr int32_t kRarityMin = 1;
inline constexpr int32_t kRarityMax = 20;
inline constexpr int32_t kMoveSpeedMax = 700;
inline constexpr int32_t kFrameStepMax = 100;

struct AnimationState {
  int32_t CurrentFrame = 0;
  FrameRange Range;             // the frames the timeline shows
  int32_t WholeEnd = 0;         // the whole timeline is 0 … WholeEnd
  int32_t ChosenSequence = -1;  // 0-based; -1 = the whole timeline ("Вся линейка")
  std::vector<int32_t> Stamps;  // frames that hold a key, ascending
  bool Playing = false;
  bool FixedStep = false;  // "МКИ": a fixed number of frames per drawn frame
  int32_t FrameStep = 10;  // 1 … 100
  bool operator==(const AnimationState&) const = default;
};

}  // namespace tarkel
