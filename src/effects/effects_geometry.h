#pragma once

// The effects of a frame as vertex arrays: what the renderer uploads.

#include <cstdint>
#include <utility>
#include <vector>

#include "effects/effects_simulation.h"
#include "effects/particle_batches.h"
#include "effects/ribbon_batches.h"

namespace tarkel {

// Keeps the arrays of the last frame built, so that drawing frame after
// frame allocates nothing once they are large enough.
class EffectsGeometry {
 public:
  // Rebuilds everything from `simulation`'s state as seen along `view`:
  // after each SimulateTo, and when the view turns.
  void Build(const Model& model, const EffectsSimulation& simulation, const ViewBasis& view);

  const std::vector<ParticleBatch>& Particles() const { return particles_; }
  const std::vector<RibbonBatch>& Ribbons() const { return ribbons_; }

 private:
  std::vector<ParticleBatch> particles_;
  std::vector<RibbonBatch> ribbons_;
  std::vector<std::pair<float, uint32_t>> depthOrder_;
};

}  // namespace tarkel
