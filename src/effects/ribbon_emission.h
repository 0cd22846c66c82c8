#pragma once

// The edges of one ribbon emitter and how a step of the clock adds and
// retires them.

#include <cstdint>

#include "anim/track_evaluation.h"
#include "effects/effect_step.h"
#include "effects/emission_queue.h"
#include "effects/emitter_placement.h"
#include "model/model.h"

namespace tarkel {

// One cross-section of the ribbon, left behind where the node was: its ends
// above and below the pivot along the node's Y, in world coordinates.
struct RibbonEdge {
  Vec3 Above;
  Vec3 Below;
  int64_t BirthStep = 0;
};

struct RibbonEmitterState {
  EmissionQueue<RibbonEdge> Edges;
};

void StepRibbonEmitter(const Model& model, const TRibbonEmitter& emitter,
                       const AnimationInterval& interval, const EffectStep& step,
                       const EmitterPlacement& placement, RibbonEmitterState& state);

}  // namespace tarkel
