#pragma once

// Posing a model at a frame: every bone and helper, every vertex, every
// geoset's colour and alpha.

#include <cstdint>
#include <vector>

#include "anim/track_evaluation.h"
#include "model/model.h"

namespace tarkel {

// Vertex positions beside the model, one list per geoset: the model posed
// at a frame. The model's own vertices stay the rest pose, which saving,
// undo and the vertex editor see.
using PosedVertices = std::vector<std::vector<Vec3>>;

// Fills the Derived pose of every bone and helper at `frame` of `interval`.
// Each node's world transform is
//   W = W(parent) * T(pivot) * T(translation) * R(rotation) * S(scaling) * T(-pivot)
// with parents posed before their children whatever the array order;
// PosePosition = W * pivot, PoseMatrix = the linear part of W, PoseRotation =
// the world rotation, PoseScaling = the accumulated scaling, PoseVisible =
// own visibility and the parent's. A node flagged DontInheritScaling keeps its
// own size: its placement still follows the scaled parent, but the parent's
// scaling does not reach its matrix or PoseScaling. The translation and
// rotation flags are inherited regardless, as the game does.
void PoseNodes(Model& model, int32_t frame, const AnimationInterval& interval);

// The pose of a node of another kind (an emitter, an attachment, a light)
// at `frame`: its own tracks under its parent bone or helper as PoseNodes
// left it (pose those first). A parent that is no bone or helper, or none,
// makes it a root.
TNodePose PoseOtherNode(const Model& model, const TNode& node, int32_t visibilityTrack,
                        int32_t frame, const AnimationInterval& interval);

// PoseNodes, then every geoset's vertices into `posed` (one list per geoset,
// as long as its vertices): each vertex is the average of W(node) * rest
// position over the nodes of its matrix group (group entries that name no
// node are left out; a vertex with no node left keeps its rest position).
// Then every geoset's CurrentColor (reverse component order) and
// CurrentAlpha from its geoset anim, 1 where none applies. The geosets'
// vertices and normals are not touched; `posed` keeps its storage from one
// frame to the next.
void PoseModel(Model& model, int32_t frame, const AnimationInterval& interval,
               PosedVertices& posed);

}  // namespace tarkel
