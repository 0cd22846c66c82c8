#pragma once

// Posing a model at a frame: every bone and helper, every vertex, every
// geoset's colour and alpha.

#include <cstdint>
#include <optional>
#include <vector>

#include "anim/track_evaluation.h"
#include "anim/view_basis.h"
#include "model/model.h"

namespace tarkel {

// Vertex positions beside the model, one list per geoset: the model posed
// at a frame. The model's own vertices stay the rest pose, which saving,
// undo and the vertex editor see.
using PosedVertices = std::vector<std::vector<Vec3>>;

// The viewer billboarded nodes turn to face; none poses them as ordinary
// nodes (no camera to face, as when exporting a frame).
using PoseViewer = std::optional<ViewBasis>;

// Fills the Derived pose of every bone and helper at `frame` of `interval`,
// parents before their children whatever the array order. A node's own
// tracks give its translation t, rotation R and scaling S about its pivot p;
// its parent P (posed before it; none for a root) places and turns it:
//   PosePosition = M(P) * (p + t - p(P)) + PosePosition(P)
//   PoseMatrix   = A * R * S,   PoseRotation = rotation of A * R
// where M(P) is the parent's matrix, so the pivot goes wherever the parent
// carries it, and A is what reaches the node's own axes: the parent's
// matrix M(P), unless a flag or the viewer takes part of it away. The
// node's world transform is W(x) = PoseMatrix * (x - p) + PosePosition.
//   DontInheritTranslation: the parent's pivot counts as resting at p(P),
//     so the node is not carried along by how far the parent has moved; the
//     parent's rotation and scaling still act about that resting pivot.
//   DontInheritRotation: A is the parent's matrix with its rotation taken
//     off (its scaling remains) and PoseRotation = R; the pivot still goes
//     where the turned parent carries it.
//   DontInheritScaling: A is the parent's rotation alone and PoseScaling
//     the node's own; the pivot still follows the scaled parent.
//   Billboarded (with a viewer): as DontInheritRotation, then turned to
//     face the viewer: its +X towards the viewer, +Y to the screen's right,
//     +Z up the screen; R turns it further from there.
//   BillboardedLockX/Y/Z (with a viewer, not Billboarded; X before Y before
//     Z): after R, turned about its own x, y or z axis only, as far as brings
//     its +X (+Y when locked to x) towards the viewer.
// CameraAnchored is not applied: it ties a node to the game's own camera,
// which has no counterpart in an editor's view. PoseScaling is the
// accumulated scaling; PoseVisible is own visibility and the parent's.
void PoseNodes(Model& model, int32_t frame, const AnimationInterval& interval,
               const PoseViewer& viewer = std::nullopt);

// Where a node's parent places it from: the parent's posed pivot
// (PosePosition(P) above), or where that pivot rests (p(P)) for a node that
// does not inherit translation. Node edits solve their moves from it too.
Vec3 PlacementOrigin(const TNode& node, const TNodePose& parent, const Vec3& parentPivot);

// Whether any bone or helper turns with the viewer (billboarded or locked
// to an axis): only then does a pose depend on the camera.
bool PoseFollowsViewer(const Model& model);

// The pose of a node of another kind (an emitter, an attachment, a light)
// at `frame`: its own tracks under its parent bone or helper as PoseNodes
// left it (pose those first), by the same rules. A parent that is no bone
// or helper, or none, makes it a root.
TNodePose PoseOtherNode(const Model& model, const TNode& node, int32_t visibilityTrack,
                        int32_t frame, const AnimationInterval& interval,
                        const PoseViewer& viewer = std::nullopt);

// PoseNodes, then every geoset's vertices into `posed` (one list per geoset,
// as long as its vertices): each vertex is the average of W(node) * rest
// position over the nodes of its matrix group (group entries that name no
// node are left out; a vertex with no node left keeps its rest position).
// A geoset with skin weights for every vertex poses by them instead: the
// sum of weight / 255 * W(node) * rest position over the vertex's nodes
// (see SkinWeightNodes).
// Then every geoset's CurrentColor (reverse component order) and
// CurrentAlpha from its geoset anim, 1 where none applies. The geosets'
// vertices and normals are not touched; `posed` keeps its storage from one
// frame to the next.
void PoseModel(Model& model, int32_t frame, const AnimationInterval& interval, PosedVertices& posed,
               const PoseViewer& viewer = std::nullopt);

}  // namespace tarkel
