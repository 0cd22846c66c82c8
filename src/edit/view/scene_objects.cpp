#include "edit/view/scene_objects.h"

#include <cmath>
#include <numbers>

#include "anim/pose_model.h"
#include "anim/quaternion.h"
#include "edit/view/vertex_picking.h"

namespace tarkel {

namespace {

constexpr int kCircleSegments = 24;

std::optional<Vec3> UnitOf(const Vec3& v) {
  const float length = std::sqrt(Dot(v, v));
  if (!std::isfinite(length) || length < 1e-12f) return std::nullopt;
  return v * (1 / length);
}

// Where a node's pose carries a point given at the rest pose:
// W * p = M * (p - pivot) + the posed pivot.
struct NodePlacement {
  Matrix3 Linear{1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 Pivot;
  Vec3 Position;  // where the pivot goes
  Vec3 Place(const Vec3& p) const { return MultiplyMatrixVector(Linear, p - Pivot) + Position; }
};

NodePlacement PlacementOf(const Model& model, const TNode& node,
                          const std::optional<PosedFrame>& posed) {
  NodePlacement placement;
  placement.Pivot = NodePivot(model, node);
  placement.Position = placement.Pivot;
  if (posed) {
    // The mark shows where the object is whether or not its visibility
    // track shows it at this frame, so the visibility is not read.
    const TNodePose pose = PoseOtherNode(model, node, -1, posed->Frame, posed->Interval);
    placement.Linear = pose.PoseMatrix;
    placement.Position = pose.PosePosition;
  }
  return placement;
}

void AppendLine(std::vector<Vec3>& lines, const Vec3& from, const Vec3& to) {
  lines.push_back(from);
  lines.push_back(to);
}

void AppendCircle(std::vector<Vec3>& lines, const Vec3& centre, const std::array<Vec3, 2>& plane,
                  float radius) {
  const auto point = [&](int i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
    return centre + plane[0] * (radius * std::cos(angle)) + plane[1] * (radius * std::sin(angle));
  };
  for (int i = 0; i < kCircleSegments; ++i) AppendLine(lines, point(i), point(i + 1));
}

// The twelve edges of the box with opposite corners a and b; a plane's two
// corners give its rectangle.
void AppendBox(std::vector<Vec3>& lines, const Vec3& a, const Vec3& b) {
  const auto corner = [&](int i) {
    return Vec3{(i & 1) != 0 ? b.x : a.x, (i & 2) != 0 ? b.y : a.y, (i & 4) != 0 ? b.z : a.z};
  };
  for (int i = 0; i < 8; ++i) {
    for (const int bit : {1, 2, 4}) {
      if ((i & bit) == 0) AppendLine(lines, corner(i), corner(i | bit));
    }
  }
}

// The shape at the rest pose, as the file gives it: a box or plane by two
// corners, a sphere by its centre and radius, a cylinder by the centres of
// its ends and its radius.
std::vector<Vec3> RestOutline(const TCollisionShape& shape) {
  std::vector<Vec3> lines;
  const std::vector<Vec3>& v = shape.Vertices;
  const float radius = shape.BoundsRadius;
  const bool round = std::isfinite(radius) && radius > 0;
  switch (shape.ShapeType) {
    case kShapeBox:
    case kShapePlane:
      if (v.size() >= 2) AppendBox(lines, v[0], v[1]);
      break;
    case kShapeSphere:
      if (!v.empty() && round) {
        AppendCircle(lines, v[0], {Vec3{1, 0, 0}, Vec3{0, 1, 0}}, radius);
        AppendCircle(lines, v[0], {Vec3{1, 0, 0}, Vec3{0, 0, 1}}, radius);
        AppendCircle(lines, v[0], {Vec3{0, 1, 0}, Vec3{0, 0, 1}}, radius);
      }
      break;
    case kShapeCylinder:
      if (v.size() >= 2 && round) {
        const std::optional<std::array<Vec3, 2>> across = CrossAxes(v[1] - v[0]);
        if (!across) break;
        AppendCircle(lines, v[0], *across, radius);
        AppendCircle(lines, v[1], *across, radius);
        for (const Vec3& side : {(*across)[0], (*across)[1]}) {
          AppendLine(lines, v[0] + side * radius, v[1] + side * radius);
          AppendLine(lines, v[0] - side * radius, v[1] - side * radius);
        }
      }
      break;
    default:
      break;  // a kind no file should hold has no outline to show
  }
  return lines;
}

Vec3 Moved(const Model& model, const Vec3& rest, int32_t track,
           const std::optional<PosedFrame>& posed) {
  if (!posed || track < 0) return rest;
  const TrackValue by =
      EvaluateTrack(model, track, posed->Frame, TrackKind::kTranslation, posed->Interval);
  return rest + Vec3{by[0], by[1], by[2]};
}

SceneObjectKind SceneKindOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::Bone:
      return SceneObjectKind::Bone;
    case NodeKind::Light:
      return SceneObjectKind::Light;
    case NodeKind::Helper:
      return SceneObjectKind::Helper;
    case NodeKind::Attachment:
      return SceneObjectKind::Attachment;
    case NodeKind::EventObject:
      return SceneObjectKind::EventObject;
    case NodeKind::CollisionShape:
      return SceneObjectKind::CollisionShape;
    default:
      return SceneObjectKind::Emitter;  // emitters of every kind
  }
}

// The object of a node that names one.
SceneObject NodeObject(const Model& model, NodeHandle handle, const TNode& node,
                       const std::optional<PosedFrame>& posed) {
  const NodePlacement at = PlacementOf(model, node, posed);
  SceneObject object;
  object.Kind = SceneKindOf(handle.Kind);
  object.Name = node.Name;
  object.Position = at.Position;
  object.Node = handle;
  const auto index = static_cast<std::size_t>(handle.Index);
  switch (handle.Kind) {
    case NodeKind::ParticleEmitter:
    case NodeKind::ParticleEmitter2:
      object.Direction = UnitOf(MultiplyMatrixVector(at.Linear, {0, 0, 1}));
      break;
    case NodeKind::CollisionShape:
      object.Outline = RestOutline(model.CollisionShapes[index]);
      for (Vec3& point : object.Outline) point = at.Place(point);
      break;
    default:
      break;
  }
  return object;
}

template <typename Node>
void AppendNodes(const Model& model, NodeKind kind, const std::vector<Node>& nodes,
                 const std::optional<PosedFrame>& posed, std::vector<SceneObject>& objects) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    objects.push_back(
        NodeObject(model, NodeHandle{kind, static_cast<int32_t>(i)}, nodes[i].Node, posed));
  }
}

}  // namespace

std::optional<std::array<Vec3, 2>> CrossAxes(const Vec3& axis) {
  const std::optional<Vec3> along = UnitOf(axis);
  if (!along) return std::nullopt;
  const Vec3 helper = std::fabs(along->z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 first = *UnitOf(Cross(*along, helper));
  return std::array<Vec3, 2>{first, Cross(*along, first)};
}

std::vector<SceneObject> ListSceneObjects(const Model& model, const ViewOptions& view,
                                          const std::optional<PosedFrame>& posed) {
  std::vector<SceneObject> objects;
  if (view.ShowAttachments) {
    AppendNodes(model, NodeKind::Attachment, model.Attachments, posed, objects);
  }
  if (view.ShowLights) AppendNodes(model, NodeKind::Light, model.Lights, posed, objects);
  if (view.ShowCameras) {
    for (const TCamera& camera : model.Cameras) {
      SceneObject object;
      object.Kind = SceneObjectKind::Camera;
      object.Name = camera.Name;
      object.Position = Moved(model, camera.Position, camera.TranslationTrack, posed);
      object.Target = Moved(model, camera.TargetPosition, camera.TargetTranslationTrack, posed);
      objects.push_back(std::move(object));
    }
  }
  if (view.ShowCollisionShapes) {
    AppendNodes(model, NodeKind::CollisionShape, model.CollisionShapes, posed, objects);
  }
  if (view.ShowEventObjects) {
    AppendNodes(model, NodeKind::EventObject, model.EventObjects, posed, objects);
  }
  if (view.ShowEmitters) {
    AppendNodes(model, NodeKind::ParticleEmitter, model.ParticleEmitters, posed, objects);
    AppendNodes(model, NodeKind::ParticleEmitter2, model.ParticleEmitters2, posed, objects);
    AppendNodes(model, NodeKind::RibbonEmitter, model.RibbonEmitters, posed, objects);
  }
  return objects;
}

void HighlightNodeObject(const Model& model, NodeHandle node,
                         const std::optional<PosedFrame>& posed,
                         std::vector<SceneObject>& objects) {
  for (SceneObject& object : objects) {
    if (object.Node == node) {
      object.Highlighted = true;
      return;
    }
  }
  const TNode* header = NodeHeader(model, node);
  if (header == nullptr) return;
  objects.push_back(NodeObject(model, node, *header, posed));
  objects.back().Highlighted = true;
}

std::optional<std::size_t> PickSceneObject(std::span<const SceneObject> objects,
                                           const ScreenProjector& projector, double x, double y) {
  std::vector<Vec3> positions;
  positions.reserve(objects.size());
  for (const SceneObject& object : objects) positions.push_back(object.Position);
  const std::optional<int32_t> picked = PickNodePoint(positions, projector, x, y);
  if (!picked) return std::nullopt;
  return static_cast<std::size_t>(*picked);
}

}  // namespace tarkel
