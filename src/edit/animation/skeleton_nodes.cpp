/*
 * Bones and helpers are addressed by a NodeRef, a flag choosing Helpers or Bones plus an index
 * into that array. These functions convert between such refs, object ids and names. Parent links
 * are stored as object ids, so ParentOf resolves them through FindNode and then RefOf, which maps
 * the returned pointer back to its array and index. DescendantsOf builds on ParentOf to walk down
 * the hierarchy, and VerticesBoundTo turns a list of object ids into the vertices whose node list
 * names any of them.
 */
#include "edit/animation/skeleton_nodes.h"

#include <algorithm>

namespace tarkel {

namespace {

const std::vector<TBone>& ArrayOf(const Model& model, bool helper) {
  return helper ? model.Helpers : model.Bones;
}

std::optional<NodeRef> RefOf(const Model& model, const TBone* node) {
  for (const bool helper : {false, true}) {
    const std::vector<TBone>& nodes = ArrayOf(model, helper);
    // A pointer into either array becomes its index there; a pointer into neither, including null,
    // gives nothing.
    if (!nodes.empty() && node >= nodes.data() && node < nodes.data() + nodes.size()) {
      return NodeRef{helper, static_cast<int32_t>(node - nodes.data())};
    }
  }
  return std::nullopt;
}

}  // namespace

const TBone* NodeOf(const Model& model, NodeRef ref) {
  const std::vector<TBone>& nodes = ArrayOf(model, ref.Helper);
  // Negative or too-large indexes give null rather than reading past the array.
  if (ref.Index < 0 || static_cast<std::size_t>(ref.Index) >= nodes.size()) return nullptr;
  return &nodes[static_cast<std::size_t>(ref.Index)];
}

TBone* NodeOf(Model& model, NodeRef ref) {
  return const_cast<TBone*>(NodeOf(static_cast<const Model&>(model), ref));
}

std::optional<NodeRef> NodeWithId(const Model& model, int32_t objectId) {
  return RefOf(model, FindNode(model, objectId));
}

std::optional<NodeRef> NodeNamed(const Model& model, std::string_view name) {
  for (const bool helper : {false, true}) {
    const std::vector<TBone>& nodes = ArrayOf(model, helper);
    // Bones are searched fully before helpers, so a name held by both a bone and a helper resolves
    // to the bone.
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const TBone& node) { return node.Node.Name == name; });
    if (found != nodes.end()) {
      return NodeRef{helper, static_cast<int32_t>(found - nodes.begin())};
    }
  }
  return std::nullopt;
}

std::optional<NodeRef> ParentOf(const Model& model, NodeRef node) {
  const TBone* record = NodeOf(model, node);
  // A negative parent id marks a root.
  if (record == nullptr || record->Node.Parent < 0) return std::nullopt;
  return NodeWithId(model, record->Node.Parent);
}

std::vector<NodeRef> DescendantsOf(const Model& model, NodeRef node) {
  std::vector<bool> seenBones(model.Bones.size());
  std::vector<bool> seenHelpers(model.Helpers.size());
  const auto seen = [&](NodeRef ref) -> std::vector<bool>::reference {
    return (ref.Helper ? seenHelpers : seenBones)[static_cast<std::size_t>(ref.Index)];
  };
  if (NodeOf(model, node) == nullptr) return {};
  seen(node) = true;
  std::vector<NodeRef> found;
  std::vector<NodeRef> pending{node};
  while (!pending.empty()) {
    const NodeRef parent = pending.back();
    pending.pop_back();
    for (const bool helper : {false, true}) {
      const std::vector<TBone>& nodes = ArrayOf(model, helper);
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeRef child{helper, static_cast<int32_t>(i)};
        // Each popped node costs a scan of every bone and helper, so the walk is quadratic in the
        // node count; the seen marks stop parent cycles and make each node appear once.
        if (seen(child) || ParentOf(model, child) != parent) continue;
        seen(child) = true;
        found.push_back(child);
        pending.push_back(child);
      }
    }
  }
  // Nodes are found in stack order; sorting puts bones before helpers and each group by index,
  // e.g. helper 0, bone 5, bone 2 become bone 2, bone 5, helper 0.
  std::stable_sort(found.begin(), found.end(), [](NodeRef a, NodeRef b) {
    return a.Helper != b.Helper ? !a.Helper : a.Index < b.Index;
  });
  return found;
}

std::vector<int32_t> VerticesBoundTo(const TGeoset& geoset, const std::vector<int32_t>& objectIds) {
  std::vector<int32_t> vertices;
  for (std::size_t v = 0; v < geoset.Vertices.size(); ++v) {
    const std::optional<TFace> nodes = VertexNodes(geoset, static_cast<int32_t>(v));
    // Vertices without a node list are bound to nothing and are skipped.
    if (!nodes) continue;
    const bool bound = std::any_of(nodes->begin(), nodes->end(), [&](int32_t id) {
      return std::find(objectIds.begin(), objectIds.end(), id) != objectIds.end();
    });
    if (bound) vertices.push_back(static_cast<int32_t>(v));
  }
  return vertices;
}

}  // namespace tarkel
