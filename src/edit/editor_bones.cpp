#include <cmath>
#include <utility>

#include "edit/editor.h"
#include "edit/number_text.h"
#include "edit/track_keys.h"
#include "edit/vertex_binding.h"
#include "edit/vertex_picking.h"

namespace tarkel {

namespace {

constexpr int kShownDigits = 10;
constexpr int kFieldDecimals = 5;
constexpr int kAngleDecimals = 2;
// Typed positions and angles of the bone fields.
constexpr float kTypedPositionLimit = 1000;
constexpr double kTypedAngleLimit = 360;
constexpr float kOverlayAxisLength = 50;

// The field of each axis turns about that axis: "ed_bonex" in "YZ".
WorkPlane PlaneOfField(int axis) {
  return axis == 0 ? WorkPlane::YZ : (axis == 1 ? WorkPlane::XZ : WorkPlane::XY);
}

Vec3 PivotOf(const Model& model, const TBone& node) {
  if (node.ObjectId < 0 || static_cast<std::size_t>(node.ObjectId) >= model.PivotPoints.size()) {
    return {};
  }
  return model.PivotPoints[static_cast<std::size_t>(node.ObjectId)];
}

bool OnGlobalSequence(const Model& model, int32_t track) {
  return track >= 0 && static_cast<std::size_t>(track) < model.Controllers.size() &&
         model.Controllers[static_cast<std::size_t>(track)].GlobalSeqId >= 0;
}

Vec3 Scaled(const Vec3& v, float length) {
  const float norm = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!std::isfinite(norm) || norm < 1e-12f) return {};
  return {v.x / norm * length, v.y / norm * length, v.z / norm * length};
}

}  // namespace

void Editor::EnterBoneEditing() {
  if (Busy()) return;
  if (currentModule_ != EditorModule::AnimationEditor || BoneEditing()) return;
  StopPlayback();
  view_.BoneEditMode = true;
  selection_ = VertexSelection{};
  history_.Clear();
  selectedNode_.reset();
  RefreshNodeState();
  currentTool_ = MouseTool::SelectNodes;
  Changed();
}

void Editor::LeaveBoneEditing() {
  if (Busy()) return;
  if (!BoneEditing()) return;
  EndNodeEdit();
  view_.BoneEditMode = false;
  selection_ = VertexSelection{};
  history_.Clear();
  selectedNode_.reset();
  RefreshNodeState();
  currentTool_ = MouseTool::None;
  Changed();
}

bool Editor::SelectNode(NodeRef node) {
  if (Busy()) return false;
  if (!BoneEditing() || NodeOf(model_, node) == nullptr || nodeEdit_.Active) return false;
  VertexSelection next = selection_;
  next.SelectedVertices = VerticesBoundTo(CurrentGeosetRecord(), {NodeOf(model_, node)->ObjectId});
  if (selectedNode_ == node && next == selection_) return false;
  Record(NodeSelectionStep{selectedNode_, selection_});
  selectedNode_ = node;
  selection_ = std::move(next);
  RefreshNodeState();
  return true;
}

bool Editor::SelectNodeNamed(std::string_view name) {
  const std::optional<NodeRef> node = NodeNamed(model_, name);
  return node && SelectNode(*node);
}

bool Editor::SelectedNodeIsGlobal() const {
  const TBone* node = selectedNode_ ? NodeOf(model_, *selectedNode_) : nullptr;
  return node != nullptr && (OnGlobalSequence(model_, node->TranslationTrack) ||
                             OnGlobalSequence(model_, node->RotationTrack) ||
                             OnGlobalSequence(model_, node->ScalingTrack));
}

void Editor::RefreshNodeState() {
  if (selectedNode_ && NodeOf(model_, *selectedNode_) == nullptr) selectedNode_.reset();
  parentNode_.reset();
  descendantNodes_.clear();
  std::vector<int32_t> ids;
  if (selectedNode_) {
    parentNode_ = ParentOf(model_, *selectedNode_);
    descendantNodes_ = DescendantsOf(model_, *selectedNode_);
    ids.push_back(NodeOf(model_, *selectedNode_)->ObjectId);
    for (NodeRef below : descendantNodes_) ids.push_back(NodeOf(model_, below)->ObjectId);
  }
  for (TGeoset& geoset : model_.Geosets) {
    geoset.Derived.SavedSelection =
        ids.empty() ? std::vector<int32_t>{} : VerticesBoundTo(geoset, ids);
  }
  // A node that cannot be edited here keeps the picking tools only.
  const bool editable = selectedNode_ && !SelectedNodeIsGlobal();
  if (!editable && (currentTool_ == MouseTool::MoveBone || currentTool_ == MouseTool::RotateBone)) {
    currentTool_ = MouseTool::SelectNodes;
    boneFields_.Enabled = false;
  }
  ShowNodePosition();
  Changed();
}

void Editor::ShowNodePosition() {
  const TBone* node = selectedNode_ ? NodeOf(model_, *selectedNode_) : nullptr;
  if (node == nullptr) return;
  if (currentTool_ == MouseTool::SelectNodes || currentTool_ == MouseTool::MoveBone) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      boneFields_.Texts[axis] = FormatGeneral(node->Derived.PosePosition[axis], kShownDigits);
    }
  }
}

void Editor::SetBoneTool(MouseTool tool) {
  const bool editable = selectedNode_ && !SelectedNodeIsGlobal();
  switch (tool) {
    case MouseTool::SelectNodes:
    case MouseTool::SelectVertices:
      currentTool_ = tool;
      boneFields_.Enabled = false;
      ShowNodePosition();
      break;
    case MouseTool::RotateBone:
      if (!editable) return;
      currentTool_ = tool;
      boneFields_ = {{"0", "0", "0"}, true};
      break;
    case MouseTool::MoveBone:
      if (!editable) return;
      currentTool_ = tool;
      boneFields_.Enabled = true;
      ShowNodePosition();
      break;
    default:
      break;
  }
}

EditNotice Editor::BeginNodeEdit(bool rotation, bool keepBefore) {
  if (!BoneEditing() || !selectedNode_ || SelectedNodeIsGlobal()) return EditNotice::NothingDone;
  // The frame being edited must stay put.
  StopPlayback();
  TBone* node = NodeOf(model_, *selectedNode_);
  if (!keepBefore) {
    nodeEdit_ = NodeEdit{};
    nodeEdit_.Before =
        TracksBefore(model_, {node->TranslationTrack, node->RotationTrack, node->ScalingTrack},
                     {*selectedNode_});
  }
  nodeEdit_.Active = true;
  nodeEdit_.Rotation = rotation;
  nodeEdit_.Angle = 0;
  const int32_t frame = player_.State().CurrentFrame;
  const TrackKind kind = rotation ? TrackKind::kRotation : TrackKind::kTranslation;
  int32_t& track = rotation ? node->RotationTrack : node->TranslationTrack;
  if (track < 0 || static_cast<std::size_t>(track) >= model_.Controllers.size()) {
    track = CreateTrack(model_, kind, frame, DefaultTrackValue(kind));
  }
  PrepareTrackForEditing(model_.Controllers[static_cast<std::size_t>(track)]);
  nodeEdit_.Track = track;
  const AnimationInterval interval{player_.State().Range.Start, player_.State().Range.End};
  nodeEdit_.StartRotation = EvaluateTrack(model_, track, frame, TrackKind::kRotation, interval);
  PoseCurrentFrame();
  node = NodeOf(model_, *selectedNode_);
  nodeEdit_.PoseRotation = node->Derived.PoseRotation;
  nodeEdit_.Pivot = PivotOf(model_, *node);
  nodeEdit_.Position = node->Derived.PosePosition;
  nodeEdit_.Parent = MoveFrame{};
  if (const TBone* parent = parentNode_ ? NodeOf(model_, *parentNode_) : nullptr) {
    nodeEdit_.Parent = {parent->Derived.PoseMatrix, parent->Derived.PosePosition,
                        PivotOf(model_, *parent)};
  }
  if (rotation) {
    boneFields_.Texts = {"0", "0", "0"};
  } else {
    ShowNodePosition();
  }
  return EditNotice::None;
}

EditNotice Editor::TurnNode(float degrees) {
  nodeEdit_.Angle = degrees;
  // The screen plane turns about the line of sight.
  const std::optional<Vec3> view =
      bonePlane_ == WorkPlane::Screen ? ViewDirection(Projector()) : std::nullopt;
  const Vec3 axis = view ? *view : PlaneNormal(bonePlane_);
  const std::optional<Quaternion> turned =
      TurnedRotation(nodeEdit_.StartRotation, nodeEdit_.PoseRotation, axis, degrees);
  if (!turned) return EditNotice::SingularPose;
  SetKey(model_.Controllers[static_cast<std::size_t>(nodeEdit_.Track)],
         player_.State().CurrentFrame, *turned);
  nodeEdit_.Wrote = true;
  PoseCurrentFrame();
  boneFields_.Texts[NormalAxis(ModelPlane(bonePlane_))] =
      FormatFixed(degrees, kShownDigits, kAngleDecimals);
  return EditNotice::None;
}

EditNotice Editor::PutNode(const Vec3& position) {
  nodeEdit_.Position = position;
  const std::optional<Vec3> offset =
      TranslationForPosition(nodeEdit_.Parent, nodeEdit_.Pivot, position);
  if (!offset) return EditNotice::SingularPose;
  SetKey(model_.Controllers[static_cast<std::size_t>(nodeEdit_.Track)],
         player_.State().CurrentFrame, {offset->x, offset->y, offset->z, 0});
  nodeEdit_.Wrote = true;
  PoseCurrentFrame();
  for (std::size_t axis = 0; axis < 3; ++axis) {
    boneFields_.Texts[axis] = FormatFixed(position[axis], kShownDigits, kFieldDecimals);
  }
  return EditNotice::None;
}

bool Editor::EndNodeEdit() {
  if (!nodeEdit_.Active) return false;
  NodeEdit edit = std::exchange(nodeEdit_, NodeEdit{});
  if (edit.Wrote) return RecordTracks(std::move(edit.Before));
  if (std::optional<TracksStep> begun = TracksChanged(std::move(edit.Before), model_)) {
    UndoStep step = std::move(*begun);
    SwapWithLive(step, Target());
  }
  PoseCurrentFrame();
  ShowNodePosition();
  return false;
}

bool Editor::RecordTracks(TracksStep before) {
  std::optional<TracksStep> step = TracksChanged(std::move(before), model_);
  if (!step) return false;
  return RecordAnimationEdit(std::move(*step));
}

bool Editor::RecordAnimationEdit(std::optional<UndoStep> step) {
  if (!step) return false;
  Record(std::move(*step));
  player_.Follow(model_);
  PoseCurrentFrame();
  return true;
}

void Editor::DragNode(int lastX, int lastY, int x, int y, bool shiftHeld) {
  if (nodeEdit_.Rotation) {
    // A pixel across is a degree.
    TurnNode(nodeEdit_.Angle + static_cast<float>(x - lastX));
    return;
  }
  const int toY = shiftHeld && bonePlane_ == WorkPlane::Screen ? lastY : y;
  Vec3 delta = PlaneTravel(Projector(), nodeEdit_.Position, bonePlane_, lastX, lastY, x, toY);
  if (shiftHeld) delta = KeepFirstAxis(delta, bonePlane_);
  PutNode(nodeEdit_.Position + delta);
}

EditNotice Editor::EnterBoneField(int axis, std::string_view text) {
  if (Busy()) return EditNotice::NothingDone;
  if (!BoneEditing() || !selectedNode_ || axis < 0 || axis > 2 || nodeEdit_.Active) {
    return EditNotice::NothingDone;
  }
  const auto field = static_cast<std::size_t>(axis);
  const std::optional<float> value = ParseNumberText(text);
  EditNotice notice = EditNotice::NothingDone;
  if (currentTool_ == MouseTool::RotateBone) {
    const double degrees = value ? std::round(double{*value}) : 0;
    if (!value || std::abs(degrees) > kTypedAngleLimit) {
      boneFields_.Texts[field] = "0";
      return EditNotice::NothingDone;
    }
    const WorkPlane kept = std::exchange(bonePlane_, PlaneOfField(axis));
    notice = BeginNodeEdit(true);
    if (notice == EditNotice::None) notice = TurnNode(static_cast<float>(degrees));
    EndNodeEdit();
    bonePlane_ = kept;
  } else if (currentTool_ == MouseTool::MoveBone) {
    const TBone* node = NodeOf(model_, *selectedNode_);
    if (!value || std::abs(*value) > kTypedPositionLimit) {
      boneFields_.Texts[field] =
          FormatFixed(node->Derived.PosePosition[field], kShownDigits, kFieldDecimals);
      return EditNotice::NothingDone;
    }
    notice = BeginNodeEdit(false);
    if (notice == EditNotice::None) {
      Vec3 target = nodeEdit_.Position;
      target[field] = *value;
      notice = PutNode(target);
    }
    EndNodeEdit();
  }
  return notice;
}

EditNotice Editor::MoveNode(const Vec3& delta) {
  if (Busy()) return EditNotice::NothingDone;
  if (nodeEdit_.Active) return EditNotice::NothingDone;
  EditNotice notice = BeginNodeEdit(false);
  if (notice == EditNotice::None) {
    notice = PutNode(nodeEdit_.Position + delta);
  }
  EndNodeEdit();
  return notice;
}

EditNotice Editor::RotateNode(const Vec3& degrees) {
  if (Busy()) return EditNotice::NothingDone;
  if (nodeEdit_.Active) return EditNotice::NothingDone;
  const WorkPlane kept = bonePlane_;
  EditNotice notice = EditNotice::NothingDone;
  bool begun = false;
  for (int axis = 0; axis < 3; ++axis) {
    if (degrees[static_cast<std::size_t>(axis)] == 0) continue;
    // Each turn starts from the key the one before wrote, in the pose it gave.
    bonePlane_ = PlaneOfField(axis);
    notice = BeginNodeEdit(true, begun);
    begun = true;
    if (notice == EditNotice::None) notice = TurnNode(degrees[static_cast<std::size_t>(axis)]);
    if (notice != EditNotice::None) break;
  }
  bonePlane_ = kept;
  if (notice != EditNotice::None) nodeEdit_.Wrote = false;
  EndNodeEdit();
  return notice;
}

void Editor::PickNode(int x, int y) {
  // Bones and helpers compete: the nearest of either kind is picked.
  std::vector<Vec3> positions;
  for (const TBone& node : model_.Bones) positions.push_back(node.Derived.PosePosition);
  for (const TBone& node : model_.Helpers) positions.push_back(node.Derived.PosePosition);
  const std::optional<int32_t> picked = PickNodePoint(positions, Projector(), x, y);
  if (!picked) return;
  const auto bones = static_cast<int32_t>(model_.Bones.size());
  SelectNode(*picked < bones ? NodeRef{false, *picked} : NodeRef{true, *picked - bones});
}

std::optional<BoneOverlay> Editor::Overlay() const {
  if (!HasModel() || !BoneEditing()) return std::nullopt;
  BoneOverlay overlay;
  for (const std::vector<TBone>* nodes : {&model_.Bones, &model_.Helpers}) {
    for (const TBone& node : *nodes) overlay.Nodes.push_back(node.Derived.PosePosition);
  }
  for (NodeRef below : descendantNodes_) {
    overlay.Descendants.push_back(NodeOf(model_, below)->Derived.PosePosition);
  }
  const TBone* parent = parentNode_ ? NodeOf(model_, *parentNode_) : nullptr;
  if (parent != nullptr) overlay.Parent = parent->Derived.PosePosition;
  if (const TBone* node = selectedNode_ ? NodeOf(model_, *selectedNode_) : nullptr) {
    overlay.Selected = node->Derived.PosePosition;
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    Vec3 unit;
    unit[axis] = 1;
    if (parent != nullptr) {
      const Matrix3& m = parent->Derived.PoseMatrix;
      const Vec3 row{m[axis * 3], m[axis * 3 + 1], m[axis * 3 + 2]};
      const Vec3 scaled = Scaled(row, kOverlayAxisLength);
      if (scaled != Vec3{}) {
        overlay.Axes[axis] = scaled;
        continue;
      }
    }
    overlay.Axes[axis] = Scaled(unit, kOverlayAxisLength);
  }
  return overlay;
}

std::vector<std::string> Editor::InfluencingNodes() const {
  if (!HasModel() || !BoneEditing() || selection_.SelectedVertices.empty()) return {};
  return tarkel::InfluencingNodes(model_, CurrentGeosetRecord(), selection_.SelectedVertices);
}

}  // namespace tarkel
