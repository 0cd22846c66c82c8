#pragma once

// Binding vertices to skeleton nodes: a vertex's binding is its matrix
// group, a list of node ids shared by every vertex bound alike.

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"

namespace tarkel {

// Two matrix groups name the same nodes as often each, in any order.
bool SameGroup(const TFace& a, const TFace& b);

// Binds each of `vertices` also to node `objectId`; vertices bound to it
// already stay as they are. A vertex of a geoset without matrix groups
// counts as bound to nothing. The geoset is compacted afterwards. False when
// no vertex changed.
bool AttachVertices(TGeoset& geoset, const std::vector<int32_t>& vertices, int32_t objectId);

struct DetachOutcome {
  bool Changed = false;
  bool SomeRefused = false;  // vertices bound to that node alone keep it
};

// Unbinds each of `vertices` from node `objectId`.
DetachOutcome DetachVertices(TGeoset& geoset, const std::vector<int32_t>& vertices,
                             int32_t objectId);

// The names of the bones, then the helpers, that move any of `vertices`.
std::vector<std::string> InfluencingNodes(const Model& model, const TGeoset& geoset,
                                          const std::vector<int32_t>& vertices);

}  // namespace tarkel
