#include "edit/editor.h"

namespace tarkel {

namespace {

// Where a node stands after node `deleted` left its array; none for the
// deleted node itself.
std::optional<NodeHandle> AfterDeletion(NodeHandle node, NodeHandle deleted) {
  if (node.Kind != deleted.Kind || node.Index < deleted.Index) return node;
  if (node.Index == deleted.Index) return std::nullopt;
  return NodeHandle{node.Kind, node.Index - 1};
}

// The chosen node of bone editing after node `deleted` left its array.
std::optional<NodeRef> AfterDeletion(std::optional<NodeRef> chosen, NodeHandle deleted) {
  if (!chosen) return chosen;
  const NodeKind kind = chosen->Helper ? NodeKind::Helper : NodeKind::Bone;
  const std::optional<NodeHandle> moved = AfterDeletion(NodeHandle{kind, chosen->Index}, deleted);
  if (!moved) return std::nullopt;
  return NodeRef{chosen->Helper, moved->Index};
}

}  // namespace

NodeEditResult Editor::RecordNodeEdit(NodeEditResult result, std::optional<NodeRef> chosenBefore) {
  if (!result.Step) return result;
  result.Step->SelectedNode = chosenBefore;
  Record(std::move(*result.Step));
  result.Step.reset();
  // The same refreshing as a step done again: the skeleton and its pose
  // follow the nodes.
  ShowHistoryStep();
  return result;
}

NodeEditResult Editor::CreateNode(NodeKind kind, std::string name,
                                  std::optional<NodeHandle> parent) {
  if (Busy()) return NodeEditRefused(NodeRefusal::Busy);
  const Vec3 position = ShownCentre().value_or(Vec3{});
  return RecordNodeEdit(tarkel::CreateNode(model_, kind, std::move(name), parent, position),
                        nodes_.Selected());
}

NodeEditResult Editor::DeleteNode(NodeHandle node) {
  if (Busy()) return NodeEditRefused(NodeRefusal::Busy);
  const std::optional<NodeRef> chosen = nodes_.Selected();
  std::optional<NodeHandle> highlighted = highlightedNode_;
  if (highlighted == node) {
    const TNode* header = NodeHeader(model_, node);
    highlighted = header != nullptr ? NodeWithObjectId(model_, header->Parent) : std::nullopt;
  }
  NodeEditResult result = tarkel::DeleteNode(model_, node);
  if (result.Step) {
    nodes_.Select(AfterDeletion(chosen, node));
    highlightedNode_ = highlighted ? AfterDeletion(*highlighted, node) : std::nullopt;
  }
  return RecordNodeEdit(std::move(result), chosen);
}

NodeEditResult Editor::RenameNode(NodeHandle node, std::string name) {
  if (Busy()) return NodeEditRefused(NodeRefusal::Busy);
  return RecordNodeEdit(tarkel::RenameNode(model_, node, std::move(name)), nodes_.Selected());
}

NodeEditResult Editor::ReparentNode(NodeHandle node, std::optional<NodeHandle> parent) {
  if (Busy()) return NodeEditRefused(NodeRefusal::Busy);
  return RecordNodeEdit(tarkel::ReparentNode(model_, node, parent), nodes_.Selected());
}

NodeEditResult Editor::DuplicateNode(NodeHandle node) {
  if (Busy()) return NodeEditRefused(NodeRefusal::Busy);
  return RecordNodeEdit(tarkel::DuplicateNode(model_, node), nodes_.Selected());
}

}  // namespace tarkel
