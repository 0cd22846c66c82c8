#pragma once

#include <cstdint>

namespace tarkel {

// One step of the effects clock.
struct EffectStep {
  int64_t Index = 0;
  int32_t Frame = 0;  // the frame the step happens at
  int64_t After = 0;  // the frames (After, Frame] are the step's own
  float Seconds = 0;  // the time it covers; 0 for the first step
};

}  // namespace tarkel
