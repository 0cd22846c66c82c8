#include "anim/pose_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "anim/geoset_alpha.h"
#include "anim/node_order.h"
#include "anim/quaternion.h"

namespace tarkel {

namespace {

Vec3 PivotOf(const Model& model, const TNode& node) {
  const int32_t id = node.ObjectId;
  return id >= 0 && static_cast<std::size_t>(id) < model.PivotPoints.size() ? model.PivotPoints[id]
                                                                            : Vec3{};
}

Vec3 ToVec3(const TrackValue& value) {
  return {value[0], value[1], value[2]};
}

// The node's own animated values at the frame, before its parent acts.
struct LocalPose {
  Vec3 Translation;
  Quaternion Rotation = kIdentityRotation;
  Vec3 Scaling{1, 1, 1};
  bool Visible = true;
};

LocalPose LocalNodePose(const Model& model, const TNode& node, int32_t visibilityTrack,
                        int32_t frame, const AnimationInterval& interval) {
  LocalPose pose;
  if (node.TranslationTrack >= 0) {
    pose.Translation = ToVec3(
        EvaluateTrack(model, node.TranslationTrack, frame, TrackKind::kTranslation, interval));
  }
  if (node.RotationTrack >= 0) {
    pose.Rotation = EvaluateTrack(model, node.RotationTrack, frame, TrackKind::kRotation, interval);
  }
  if (node.ScalingTrack >= 0) {
    pose.Scaling =
        ToVec3(EvaluateTrack(model, node.ScalingTrack, frame, TrackKind::kScaling, interval));
  }
  if (visibilityTrack >= 0) {
    pose.Visible =
        EvaluateTrack(model, visibilityTrack, frame, TrackKind::kVisibility, interval)[0] > 0;
  }
  return pose;
}

// R * S: the rotation matrix with each column scaled.
Matrix3 RotationThenScaling(const Quaternion& rotation, const Vec3& scaling) {
  Matrix3 m = QuaternionToMatrix(rotation);
  for (int row = 0; row < 3; ++row) {
    m[row * 3] *= scaling.x;
    m[row * 3 + 1] *= scaling.y;
    m[row * 3 + 2] *= scaling.z;
  }
  return m;
}

// How a node turns to the viewer, if at all.
enum class Facing { None, Viewer, AboutX, AboutY, AboutZ };

// One way per node; a full billboard before the locks, x before y before z.
Facing FacingOf(const TNode& node) {
  if (node.Billboarded) return Facing::Viewer;
  if (node.BillboardedLockX) return Facing::AboutX;
  if (node.BillboardedLockY) return Facing::AboutY;
  if (node.BillboardedLockZ) return Facing::AboutZ;
  return Facing::None;
}

Vec3 TowardsViewer(const ViewBasis& viewer) {
  return viewer.Forward * -1.0f;
}

// The rotation that takes +X towards the viewer, +Y to the screen's right
// and +Z up: the matrix whose columns are those three directions.
Quaternion FacingViewer(const ViewBasis& viewer) {
  const Vec3 back = TowardsViewer(viewer);
  return MatrixToQuaternion({back.x, viewer.Right.x, viewer.Up.x,  //
                             back.y, viewer.Right.y, viewer.Up.y,  //
                             back.z, viewer.Right.z, viewer.Up.z});
}

// The turn about one of the node's own axes that brings its +X (its +Y when
// turning about x) towards the viewer, whose direction `towards` is given in
// the node's axes before the turn. Seen straight along the axis every turn
// shows alike, and atan2 gives none.
Quaternion LockedTurn(Facing about, const Vec3& towards) {
  switch (about) {
    case Facing::AboutX:
      return NormalizeQuaternion(RotationAbout({1, 0, 0}, std::atan2(towards.z, towards.y)));
    case Facing::AboutY:
      return NormalizeQuaternion(RotationAbout({0, 1, 0}, std::atan2(-towards.z, towards.x)));
    default:
      return NormalizeQuaternion(RotationAbout({0, 0, 1}, std::atan2(towards.y, towards.x)));
  }
}

// What a node is posed under: its parent's pose and pivot, or for a root
// the model's own space.
struct Above {
  const TNodePose& Pose;
  Vec3 Pivot;
};

Above AboveOf(const Model& model, int32_t parent) {
  static const TNodePose kModelSpace;
  if (parent < 0) return {kModelSpace, {}};
  const TBone& node = NodeAt(model, static_cast<std::size_t>(parent));
  return {node.Derived, PivotOf(model, node.Node)};
}

// The node's pose from its own values and what is above it, by the rules
// pose_model.h gives.
void Compose(TNodePose& pose, const LocalPose& local, const Vec3& pivot, const TNode& node,
             const Above& above, const PoseViewer& viewer) {
  const TNodePose& parent = above.Pose;
  pose.PosePosition =
      MultiplyMatrixVector(parent.PoseMatrix, pivot + local.Translation - above.Pivot) +
      PlacementOrigin(node, parent, above.Pivot);

  const Facing facing = viewer ? FacingOf(node) : Facing::None;
  const bool inheritRotation = !node.DontInheritRotation && facing != Facing::Viewer;
  const bool inheritScaling = !node.DontInheritScaling;
  // The rotation the node's own one starts from.
  Quaternion start = kIdentityRotation;
  if (facing == Facing::Viewer) {
    start = FacingViewer(*viewer);
  } else if (inheritRotation) {
    start = parent.PoseRotation;
  }
  Quaternion own = local.Rotation;
  if (facing != Facing::None && facing != Facing::Viewer) {
    const Matrix3 axes = QuaternionToMatrix(NormalizeQuaternion(MultiplyQuaternions(start, own)));
    const Vec3 towards = MultiplyMatrixVector(TransposeMatrix(axes), TowardsViewer(*viewer));
    own = MultiplyQuaternions(own, LockedTurn(facing, towards));
  }

  Matrix3 fromAbove = parent.PoseMatrix;
  if (!inheritScaling) {
    fromAbove = QuaternionToMatrix(start);
  } else if (!inheritRotation) {
    // The parent's matrix with its rotation undone keeps its scaling.
    const Matrix3 scaling = MultiplyMatrices(
        parent.PoseMatrix, TransposeMatrix(QuaternionToMatrix(parent.PoseRotation)));
    fromAbove = MultiplyMatrices(scaling, QuaternionToMatrix(start));
  }
  pose.PoseMatrix = MultiplyMatrices(fromAbove, RotationThenScaling(own, local.Scaling));
  pose.PoseRotation = NormalizeQuaternion(MultiplyQuaternions(start, own));
  pose.PoseScaling = inheritScaling ? Vec3{local.Scaling.x * parent.PoseScaling.x,
                                           local.Scaling.y * parent.PoseScaling.y,
                                           local.Scaling.z * parent.PoseScaling.z}
                                    : local.Scaling;
  pose.PoseVisible = local.Visible && parent.PoseVisible;
}

// x -> Linear * x + Offset.
struct Affine {
  Matrix3 Linear{};
  Vec3 Offset;
};

// The average of the world transforms of a matrix group's nodes. The average
// of affine maps applied to a point is the averaged map applied to it, so
// each group is averaged once and each vertex costs one transform. Empty when
// no entry names a node.
std::optional<Affine> GroupTransform(const Model& model, const TFace& group) {
  Affine sum;
  int count = 0;
  for (const int32_t objectId : group) {
    const TBone* node = FindNode(model, objectId);
    if (node == nullptr) continue;
    const TNodePose& pose = node->Derived;
    for (std::size_t i = 0; i < sum.Linear.size(); ++i) sum.Linear[i] += pose.PoseMatrix[i];
    sum.Offset = sum.Offset + (pose.PosePosition -
                               MultiplyMatrixVector(pose.PoseMatrix, PivotOf(model, node->Node)));
    ++count;
  }
  if (count == 0) return std::nullopt;
  const float share = 1.0f / static_cast<float>(count);
  for (float& entry : sum.Linear) entry *= share;
  sum.Offset = {sum.Offset.x * share, sum.Offset.y * share, sum.Offset.z * share};
  return sum;
}

// A geoset with skin weights (version 900 and later): each vertex is the
// sum of W(node) * rest position over its up to four nodes, each weighing
// weight / 255. False, posing nothing, when the geoset has no whole skin.
bool PoseBySkin(const Model& model, const TGeoset& geoset, std::vector<Vec3>& posed) {
  const std::vector<Vec3>& rest = geoset.Vertices;
  if (!geoset.HasSkinWeights || geoset.SkinWeights.size() != 8 * rest.size()) return false;
  std::vector<std::optional<Affine>> nodes;
  for (const int32_t objectId : SkinWeightNodes(model, geoset)) {
    nodes.push_back(GroupTransform(model, TFace{objectId}));
  }
  posed.resize(rest.size());
  for (std::size_t v = 0; v < rest.size(); ++v) {
    const uint8_t* skin = &geoset.SkinWeights[8 * v];
    Affine sum;
    bool moved = false;
    for (std::size_t k = 0; k < 4; ++k) {
      const float share = static_cast<float>(skin[4 + k]) / 255.0f;
      if (share == 0 || skin[k] >= nodes.size() || !nodes[skin[k]]) continue;
      const Affine& node = *nodes[skin[k]];
      for (std::size_t i = 0; i < sum.Linear.size(); ++i) sum.Linear[i] += share * node.Linear[i];
      sum.Offset =
          sum.Offset + Vec3{share * node.Offset.x, share * node.Offset.y, share * node.Offset.z};
      moved = true;
    }
    posed[v] = moved ? MultiplyMatrixVector(sum.Linear, rest[v]) + sum.Offset : rest[v];
  }
  return true;
}

void PoseVertices(const Model& model, const TGeoset& geoset, std::vector<Vec3>& posed) {
  if (PoseBySkin(model, geoset, posed)) return;
  std::vector<std::optional<Affine>> groups;
  groups.reserve(geoset.Groups.size());
  for (const TFace& group : geoset.Groups) groups.push_back(GroupTransform(model, group));

  const std::vector<Vec3>& rest = geoset.Vertices;
  posed.resize(rest.size());
  for (std::size_t v = 0; v < rest.size(); ++v) {
    const int32_t group = v < geoset.VertexGroup.size() ? geoset.VertexGroup[v] : -1;
    const bool moved =
        group >= 0 && static_cast<std::size_t>(group) < groups.size() && groups[group].has_value();
    posed[v] = moved ? MultiplyMatrixVector(groups[group]->Linear, rest[v]) + groups[group]->Offset
                     : rest[v];
  }
}

void PoseGeosetColors(Model& model, int32_t frame, const AnimationInterval& interval) {
  for (TGeoset& geoset : model.Geosets) {
    geoset.Derived.CurrentColor = {1, 1, 1};
    geoset.Derived.CurrentAlpha = 1;
  }
  for (const TGeosetAnim& anim : model.GeosetAnims) {
    if (anim.GeosetId < 0 || static_cast<std::size_t>(anim.GeosetId) >= model.Geosets.size()) {
      continue;
    }
    TGeosetDerived& target = model.Geosets[anim.GeosetId].Derived;
    target.CurrentAlpha = GeosetAlphaAt(model, anim, frame, interval);
    Vec3 color{1, 1, 1};
    if (anim.ColorStatic) {
      if (anim.ColorGiven) color = anim.Color;
    } else {
      color = ToVec3(EvaluateTrack(model, anim.ColorTrack, frame, TrackKind::kScaling, interval));
    }
    target.CurrentColor = {color.z, color.y, color.x};
  }
}

}  // namespace

void PoseNodes(Model& model, int32_t frame, const AnimationInterval& interval,
               const PoseViewer& viewer) {
  for (const OrderedNode& step : ParentFirstOrder(model)) {
    TBone& node = NodeAt(model, static_cast<std::size_t>(step.Node));
    const LocalPose local = LocalNodePose(model, node.Node, node.VisibilityTrack, frame, interval);
    Compose(node.Derived, local, PivotOf(model, node.Node), node.Node, AboveOf(model, step.Parent),
            viewer);
  }
}

Vec3 PlacementOrigin(const TNode& node, const TNodePose& parent, const Vec3& parentPivot) {
  // Without its parent's translation a node is not carried along by how far
  // the parent's pivot has moved.
  return node.DontInheritTranslation ? parentPivot : parent.PosePosition;
}

bool PoseFollowsViewer(const Model& model) {
  for (std::size_t i = 0; i < NodeCount(model); ++i) {
    if (FacingOf(NodeAt(model, i).Node) != Facing::None) return true;
  }
  return false;
}

TNodePose PoseOtherNode(const Model& model, const TNode& node, int32_t visibilityTrack,
                        int32_t frame, const AnimationInterval& interval,
                        const PoseViewer& viewer) {
  const LocalPose local = LocalNodePose(model, node, visibilityTrack, frame, interval);
  const int32_t parent = node.ObjectId == node.Parent ? -1 : ResolveNode(model, node.Parent);
  TNodePose pose;
  Compose(pose, local, PivotOf(model, node), node, AboveOf(model, parent), viewer);
  return pose;
}

void PoseModel(Model& model, int32_t frame, const AnimationInterval& interval, PosedVertices& posed,
               const PoseViewer& viewer) {
  PoseNodes(model, frame, interval, viewer);
  posed.resize(model.Geosets.size());
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    PoseVertices(model, model.Geosets[g], posed[g]);
  }
  PoseGeosetColors(model, frame, interval);
}

}  // namespace tarkel
