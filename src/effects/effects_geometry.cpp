#include "effects/effects_geometry.h"

namespace tarkel {

void EffectsGeometry::Build(const Model& model, const EffectsSimulation& simulation,
                            const ViewBasis& view) {
  BuildParticleBatches(model, simulation, view, particles_, depthOrder_);
  BuildRibbonBatches(model, simulation, ribbons_);
}

}  // namespace tarkel
