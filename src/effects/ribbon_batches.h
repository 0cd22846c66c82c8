#pragma once

// The ribbons of a frame as triangle strips, grouped by material.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/effect_vertices.h"
#include "effects/effects_simulation.h"
#include "model/model.h"

namespace tarkel {

// One emitter's strip within its batch's vertices.
struct StripRange {
  std::size_t First = 0;
  std::size_t Count = 0;
};

// Strips that share a material (glMultiDrawArrays of GL_TRIANGLE_STRIP over
// Strips). Each strip runs from the newest edge to the oldest, the vertex
// above the pivot before the one below; its texture coordinates span one
// cell of the Rows x Columns grid, across from the top (above) to the
// bottom (below) and along from the emitter (u at the cell's left) to an
// edge at the end of its life (the cell's right). (One peer spreads the cell
// over the live edges by their count, so the texture slides whenever an
// edge comes or goes; the other, followed here, by age, so the texture
// travels with the ribbon.)
struct RibbonBatch {
  int32_t MaterialID = 0;
  EffectVertices Vertices;
  std::vector<StripRange> Strips;
};

// Fills `batches` with the ribbons `simulation` holds: batches in the order
// their first emitters stand; an emitter with fewer than two live edges
// draws nothing. Storage is kept from one call to the next.
void BuildRibbonBatches(const Model& model, const EffectsSimulation& simulation,
                        std::vector<RibbonBatch>& batches);

}  // namespace tarkel
