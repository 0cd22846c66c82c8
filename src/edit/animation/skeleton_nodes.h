#pragma once

// The skeleton as bone editing sees it: bones and helpers named by their
// place in the model's arrays, their parents, the nodes below them and the
// vertices they move.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace tarkel {

// A bone (Helper false) or helper by its index in Bones or Helpers.
struct NodeRef {
  bool Helper = false;
  int32_t Index = 0;
  bool operator==(const NodeRef&) const = default;
};

// Nothing when the reference names no node of the model.
const TBone* NodeOf(const Model& model, NodeRef ref);
TBone* NodeOf(Model& model, NodeRef ref);

// The node carrying `objectId` under the model's id lookup, as a reference.
std::optional<NodeRef> NodeWithId(const Model& model, int32_t objectId);

// The first bone, else the first helper, with exactly this name.
std::optional<NodeRef> NodeNamed(const Model& model, std::string_view name);

// The node's parent; nothing for a root and for a parent id that names no
// node (posing treats that node as a root too).
std::optional<NodeRef> ParentOf(const Model& model, NodeRef node);

// Every bone and helper below `node`, bones first, each once. Readers accept
// parent cycles, so the walk stops at nodes it has seen.
std::vector<NodeRef> DescendantsOf(const Model& model, NodeRef node);

// The vertices of `geoset` whose matrix group names one of `objectIds`, in
// vertex order.
std::vector<int32_t> VerticesBoundTo(const TGeoset& geoset, const std::vector<int32_t>& objectIds);

}  // namespace tarkel
