#include "anim/node_order.h"

#include <cstdint>
#include <functional>

namespace tarkel {

namespace {

bool Within(const TBone* node, const std::vector<TBone>& nodes) {
  const std::less<const TBone*> before;
  return !nodes.empty() && !before(node, nodes.data()) && before(node, nodes.data() + nodes.size());
}

}  // namespace

std::size_t NodeCount(const Model& model) {
  return model.Bones.size() + model.Helpers.size();
}

const TBone& NodeAt(const Model& model, std::size_t index) {
  return index < model.Bones.size() ? model.Bones[index]
                                    : model.Helpers[index - model.Bones.size()];
}

TBone& NodeAt(Model& model, std::size_t index) {
  return const_cast<TBone&>(NodeAt(static_cast<const Model&>(model), index));
}

int32_t ResolveNode(const Model& model, int32_t objectId) {
  const TBone* node = FindNode(model, objectId);
  if (node == nullptr) return -1;
  if (Within(node, model.Bones)) return static_cast<int32_t>(node - model.Bones.data());
  return static_cast<int32_t>(model.Bones.size() + (node - model.Helpers.data()));
}

std::vector<OrderedNode> ParentFirstOrder(const Model& model) {
  const std::size_t count = NodeCount(model);
  std::vector<int32_t> parents(count);
  for (std::size_t i = 0; i < count; ++i) {
    parents[i] = ResolveNode(model, NodeAt(model, i).Node.Parent);
  }

  enum class Mark : uint8_t { kUnseen, kOnChain, kPlaced };
  std::vector<Mark> marks(count, Mark::kUnseen);
  std::vector<OrderedNode> order;
  order.reserve(count);
  std::vector<int32_t> chain;
  for (std::size_t start = 0; start < count; ++start) {
    // Climb from this node until a root or a node already placed; the chain
    // climbed is then placed top-down.
    chain.clear();
    int32_t node = static_cast<int32_t>(start);
    while (node >= 0 && marks[node] == Mark::kUnseen) {
      marks[node] = Mark::kOnChain;
      chain.push_back(node);
      node = parents[node];
    }
    if (node >= 0 && marks[node] == Mark::kOnChain) parents[chain.back()] = -1;
    for (auto placed = chain.rbegin(); placed != chain.rend(); ++placed) {
      marks[*placed] = Mark::kPlaced;
      order.push_back({*placed, parents[*placed]});
    }
  }
  return order;
}

}  // namespace tarkel
