#pragma once

// Bones and helpers as one list, and the order that poses parents first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace tarkel {

// Bones and helpers numbered together: bones first, then helpers, each in
// array order.
std::size_t NodeCount(const Model& model);
const TBone& NodeAt(const Model& model, std::size_t index);
TBone& NodeAt(Model& model, std::size_t index);

// The place in that list of the node carrying `objectId` (by FindNode), or -1
// when the id names no bone or helper.
int32_t ResolveNode(const Model& model, int32_t objectId);

// One step of the posing pass: a node and its parent, both places in the
// node list; Parent is -1 for a node posed as a root.
struct OrderedNode {
  int32_t Node = -1;
  int32_t Parent = -1;
};

// Every bone and helper once, each after its parent, whatever the order of
// the arrays. A parent id that names no node makes a root; so does the link
// that closes a cycle of parents (the cycle is cut there, and the rest of it
// hangs below that node).
std::vector<OrderedNode> ParentFirstOrder(const Model& model);

}  // namespace tarkel
