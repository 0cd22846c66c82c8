#include "anim/pose_model.h"

#include <algorithm>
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

// W(parent) applied to a point: the parent's W is M * (x - pivot) + position.
Vec3 ApplyPose(const TNodePose& pose, const Vec3& pivot, const Vec3& point) {
  return MultiplyMatrixVector(pose.PoseMatrix, point - pivot) + pose.PosePosition;
}

void ComposeWithParent(TNodePose& pose, const LocalPose& local, const Vec3& pivot,
                       const TNodePose& parent, const Vec3& parentPivot, bool inheritScaling) {
  const Matrix3 own = RotationThenScaling(local.Rotation, local.Scaling);
  const Matrix3 above =
      inheritScaling ? parent.PoseMatrix : QuaternionToMatrix(parent.PoseRotation);
  pose.PoseMatrix = MultiplyMatrices(above, own);
  pose.PosePosition = ApplyPose(parent, parentPivot, pivot + local.Translation);
  pose.PoseRotation = NormalizeQuaternion(MultiplyQuaternions(parent.PoseRotation, local.Rotation));
  pose.PoseScaling = inheritScaling ? Vec3{local.Scaling.x * parent.PoseScaling.x,
                                           local.Scaling.y * parent.PoseScaling.y,
                                           local.Scaling.z * parent.PoseScaling.z}
                                    : local.Scaling;
  pose.PoseVisible = local.Visible && parent.PoseVisible;
}

void PoseAsRoot(TNodePose& pose, const LocalPose& local, const Vec3& pivot) {
  pose.PoseMatrix = RotationThenScaling(local.Rotation, local.Scaling);
  pose.PosePosition = pivot + local.Translation;
  pose.PoseRotation = local.Rotation;
  pose.PoseScaling = local.Scaling;
  pose.PoseVisible = local.Visible;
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

void PoseVertices(const Model& model, const TGeoset& geoset, std::vector<Vec3>& posed) {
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

void PoseNodes(Model& model, int32_t frame, const AnimationInterval& interval) {
  for (const OrderedNode& step : ParentFirstOrder(model)) {
    TBone& node = NodeAt(model, step.Node);
    const LocalPose local = LocalNodePose(model, node.Node, node.VisibilityTrack, frame, interval);
    const Vec3 pivot = PivotOf(model, node.Node);
    if (step.Parent < 0) {
      PoseAsRoot(node.Derived, local, pivot);
      continue;
    }
    const TBone& parent = NodeAt(model, step.Parent);
    ComposeWithParent(node.Derived, local, pivot, parent.Derived, PivotOf(model, parent.Node),
                      !node.Node.DontInheritScaling);
  }
}

TNodePose PoseOtherNode(const Model& model, const TNode& node, int32_t visibilityTrack,
                        int32_t frame, const AnimationInterval& interval) {
  const LocalPose local = LocalNodePose(model, node, visibilityTrack, frame, interval);
  const Vec3 pivot = PivotOf(model, node);
  TNodePose pose;
  const int32_t parent = node.ObjectId == node.Parent ? -1 : ResolveNode(model, node.Parent);
  if (parent < 0) {
    PoseAsRoot(pose, local, pivot);
  } else {
    const TBone& above = NodeAt(model, static_cast<std::size_t>(parent));
    ComposeWithParent(pose, local, pivot, above.Derived, PivotOf(model, above.Node),
                      !node.DontInheritScaling);
  }
  return pose;
}

void PoseModel(Model& model, int32_t frame, const AnimationInterval& interval,
               PosedVertices& posed) {
  PoseNodes(model, frame, interval);
  posed.resize(model.Geosets.size());
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    PoseVertices(model, model.Geosets[g], posed[g]);
  }
  PoseGeosetColors(model, frame, interval);
}

}  // namespace tarkel
