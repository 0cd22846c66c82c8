#pragma once

// Every node of the model, of whatever kind, named by its kind and its place
// in that kind's array; the kinds in the order the game's files number their
// object ids (bones first, collision shapes last).

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/model.h"

namespace tarkel {

enum class NodeKind {
  Bone,
  Light,
  Helper,
  Attachment,
  ParticleEmitter,
  ParticleEmitter2,
  PopcornEmitter,
  RibbonEmitter,
  EventObject,
  CollisionShape,
};

struct NodeHandle {
  NodeKind Kind = NodeKind::Bone;
  int32_t Index = 0;
  bool operator==(const NodeHandle&) const = default;
};

// Calls `visit(kind, array)` for each kind's array, in id order.
template <class AnyModel, class Visit>
void ForEachNodeArray(AnyModel& model, Visit&& visit) {
  visit(NodeKind::Bone, model.Bones);
  visit(NodeKind::Light, model.Lights);
  visit(NodeKind::Helper, model.Helpers);
  visit(NodeKind::Attachment, model.Attachments);
  visit(NodeKind::ParticleEmitter, model.ParticleEmitters);
  visit(NodeKind::ParticleEmitter2, model.ParticleEmitters2);
  visit(NodeKind::PopcornEmitter, model.PopcornEmitters);
  visit(NodeKind::RibbonEmitter, model.RibbonEmitters);
  visit(NodeKind::EventObject, model.EventObjects);
  visit(NodeKind::CollisionShape, model.CollisionShapes);
}

// Calls `visit(header)` for the node header of every node, in id order.
template <class AnyModel, class Visit>
void ForEachNodeHeader(AnyModel& model, Visit&& visit) {
  ForEachNodeArray(model, [&](NodeKind, auto& records) {
    for (auto& record : records) visit(record.Node);
  });
}

// The header of the node; nothing when the handle names none.
const TNode* NodeHeader(const Model& model, NodeHandle node);
TNode* NodeHeader(Model& model, NodeHandle node);

// The first node, in id order, of exactly this name.
std::optional<NodeHandle> NodeNamedAnyKind(const Model& model, std::string_view name);

// The first node, in id order, carrying `objectId`.
std::optional<NodeHandle> NodeWithObjectId(const Model& model, int32_t objectId);

}  // namespace tarkel
