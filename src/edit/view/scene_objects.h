#pragma once

// The model's objects that are neither geometry nor skeleton (attachments,
// lights, cameras, collision shapes, event objects and emitters), each kind
// listed when "Вид" shows it, where the picture shown puts it. The drawing of
// their marks and the pointer's hint both take them from here, so a hint
// always names what is drawn under the pointer.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "anim/track_evaluation.h"
#include "edit/nodes/node_kinds.h"
#include "edit/view/camera_matrices.h"
#include "edit/view/view_options.h"
#include "model/model.h"

namespace tarkel {

// Bones and helpers are marked only while highlighted: the skeleton is the
// bone overlay's.
enum class SceneObjectKind {
  Attachment,
  Light,
  Camera,
  CollisionShape,
  EventObject,
  Emitter,
  Bone,
  Helper,
};

struct SceneObject {
  SceneObjectKind Kind = SceneObjectKind::Attachment;
  std::string Name;  // bytes as the model holds them
  // Where its mark stands and the pointer finds it: a node's pivot (posed in
  // a posed picture), a camera's eye.
  Vec3 Position;
  // A camera: the point it looks at.
  Vec3 Target;
  // A particle emitter: the way its particles leave (its node's z axis), of
  // unit length; ribbons have none.
  std::optional<Vec3> Direction;
  // A collision shape's wire outline as pairs of line ends, placed with its
  // node; empty when its vertices or radius are missing.
  std::vector<Vec3> Outline;
  // The node it is; none for a camera.
  std::optional<NodeHandle> Node;
  // The node chosen in the model's tree: drawn so that it stands out.
  bool Highlighted = false;
};

// The frame a posed picture shows, in the interval it is read in.
struct PosedFrame {
  int32_t Frame = 0;
  AnimationInterval Interval;
};

// The objects of the kinds `view` shows, kind by kind in the order of the
// enum and within a kind in array order (particle emitters, then particle
// emitters 2, then ribbons). With `posed` every node object stands where its
// own tracks put it under its parent at that frame (the bones and helpers
// must be posed there already, as PoseNodes leaves them) and a camera where
// its translation tracks move it; without, at the rest pose.
std::vector<SceneObject> ListSceneObjects(const Model& model, const ViewOptions& view,
                                          const std::optional<PosedFrame>& posed);

// Marks the object of `node` highlighted, adding one when `objects` lack it
// (its kind is hidden, or it is a bone or helper) and posed as
// ListSceneObjects poses; nothing when the handle names no node.
void HighlightNodeObject(const Model& model, NodeHandle node,
                         const std::optional<PosedFrame>& posed, std::vector<SceneObject>& objects);

// The object a pointer at (x, y) rests on: the nearest to the viewer of those
// whose position shows within reach, as a skeleton node is picked.
std::optional<std::size_t> PickSceneObject(std::span<const SceneObject> objects,
                                           const ScreenProjector& projector, double x, double y);

// Two unit vectors square to each other and to `axis`, which need not be of
// unit length: the plane a circle about that axis or a camera's view lies in.
// None for a zero or non-finite axis.
std::optional<std::array<Vec3, 2>> CrossAxes(const Vec3& axis);

}  // namespace tarkel
