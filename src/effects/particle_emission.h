#pragma once

// The particles of one particle emitter 2 and how a step of the clock adds
// and retires them.

#include <cstdint>

#include "anim/track_evaluation.h"
#include "effects/effect_random.h"
#include "effects/effect_step.h"
#include "effects/emission_queue.h"
#include "effects/emitter_placement.h"
#include "model/model.h"

namespace tarkel {

// A particle as emitted. Its flight is worked out from these whenever it is
// drawn (p = Origin + Velocity t - Gravity t^2 / 2 along Z), so no step moves
// it and its path does not depend on the step length. (Peers move particles
// frame by frame, velocity first, which drifts with the frame rate.)
struct Particle {
  // World coordinates, or for a ModelSpace emitter the offset from the pivot
  // in the node's own axes.
  Vec3 Origin;
  Vec3 Velocity;      // units a second, in the same axes as Origin
  float Gravity = 0;  // units a second squared, down those axes' Z
  int64_t BirthStep = 0;
};

struct ParticleEmitterState {
  explicit ParticleEmitterState(EffectRandom random) : Random(random) {}

  EmissionQueue<Particle> Particles;
  EffectRandom Random;
};

// Retires the particles that reach their life span by `step` and emits the
// ones `step` owes, from `placement`.
void StepParticleEmitter(const Model& model, const TParticleEmitter2& emitter,
                         const AnimationInterval& interval, const EffectStep& step,
                         const EmitterPlacement& placement, ParticleEmitterState& state);

}  // namespace tarkel
