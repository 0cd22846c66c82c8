#pragma once

// The fixed clock of the effects: 60 steps a second over frames that are
// milliseconds. Step k of a sequence happens at the first whole frame at or
// after k / 60 seconds from its start, so every frame belongs to exactly one
// step and the state shown at a frame never depends on how it was reached.

#include <cstdint>

namespace tarkel {

inline constexpr int64_t kEffectStepsPerSecond = 60;
inline constexpr float kEffectStepSeconds = 1.0f / kEffectStepsPerSecond;

// The frame of step `step` after `start`.
constexpr int64_t EffectStepFrame(int64_t start, int64_t step) {
  return start + (step * 1000 + kEffectStepsPerSecond - 1) / kEffectStepsPerSecond;
}

// The last step taken by `frame`; -1 before `start`.
constexpr int64_t EffectStepAt(int64_t start, int64_t frame) {
  if (frame < start) return -1;
  return (frame - start) * kEffectStepsPerSecond / 1000;
}

// The age in seconds, at step `now`, of what was born at step `birth`. What
// lives and how old it looks are both reckoned from this one value, so a
// live particle is never drawn past the end of its life.
constexpr float EffectAge(int64_t now, int64_t birth) {
  return static_cast<float>(now - birth) * kEffectStepSeconds;
}

}  // namespace tarkel
