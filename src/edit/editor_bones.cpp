#include <cmath>
#include <utility>

#include "edit/animation/vertex_binding.h"
#include "edit/editor.h"
#include "edit/number_text.h"
#include "edit/selection/plane_travel.h"
#include "edit/view/vertex_picking.h"

namespace tarkel {

namespace {

// Typed positions and angles of the bone fields.
constexpr float kTypedPositionLimit = 1000;
constexpr double kTypedAngleLimit = 360;

// The field of each axis turns about that axis: "ed_bonex" in "YZ".
WorkPlane PlaneOfField(int axis) {
  return axis == 0 ? WorkPlane::YZ : (axis == 1 ? WorkPlane::XZ : WorkPlane::XY);
}

}  // namespace

void Editor::EnterBoneEditing() {
  if (Busy()) return;
  if (currentModule_ != EditorModule::AnimationEditor || BoneEditing()) return;
  StopPlayback();
  view_.BoneEditMode = true;
  selection_ = VertexSelection{};
  history_.Clear();
  nodes_.Select(std::nullopt);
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
  nodes_.Select(std::nullopt);
  RefreshNodeState();
  currentTool_ = MouseTool::None;
  Changed();
}

bool Editor::SelectNode(NodeRef node) {
  if (Busy()) return false;
  if (!BoneEditing() || NodeOf(model_, node) == nullptr) return false;
  VertexSelection next = selection_;
  next.SelectedVertices =
      VerticesBoundTo(CurrentGeosetRecord(), {NodeOf(model_, node)->Node.ObjectId});
  if (nodes_.Selected() == node && next == selection_) return false;
  Record(NodeSelectionStep{nodes_.Selected(), selection_});
  nodes_.Select(node);
  selection_ = std::move(next);
  RefreshNodeState();
  return true;
}

bool Editor::SelectNodeNamed(std::string_view name) {
  const std::optional<NodeRef> node = NodeNamed(model_, name);
  return node && SelectNode(*node);
}

bool Editor::SelectedNodeIsGlobal() const {
  return nodes_.SelectedIsGlobal(model_);
}

void Editor::RefreshNodeState() {
  nodes_.Follow(model_);
  // A node that cannot be edited here keeps the picking tools only.
  if (!nodes_.SelectedEditable(model_) &&
      (currentTool_ == MouseTool::MoveBone || currentTool_ == MouseTool::RotateBone)) {
    currentTool_ = MouseTool::SelectNodes;
    nodes_.DisableFields();
  }
  ShowNodePosition();
  Changed();
}

void Editor::ShowNodePosition() {
  nodes_.ShowPosition(model_, currentTool_);
}

void Editor::SetBoneTool(MouseTool tool) {
  if (nodes_.Choose(tool, model_)) currentTool_ = tool;
}

NodeEditFrame Editor::EditedFrame() const {
  const AnimationState& state = player_.State();
  return {state.CurrentFrame, {state.Range.Start, state.Range.End}};
}

EditNotice Editor::BeginNodeEdit(bool rotation, bool keepBefore) {
  if (!BoneEditing() || !nodes_.SelectedEditable(model_)) return EditNotice::NothingDone;
  // The frame being edited must stay put.
  StopPlayback();
  return nodes_.Begin(model_, EditedFrame(), rotation, keepBefore, [this] { PoseCurrentFrame(); });
}

EditNotice Editor::TurnNode(float degrees) {
  return nodes_.Turn(model_, EditedFrame(), degrees, Projector(), [this] { PoseCurrentFrame(); });
}

EditNotice Editor::PutNode(const Vec3& position) {
  return nodes_.Put(model_, EditedFrame(), position, [this] { PoseCurrentFrame(); });
}

bool Editor::EndNodeEdit() {
  if (!nodes_.Editing()) return false;
  if (std::optional<TracksStep> before = nodes_.End(model_)) {
    return RecordTracks(std::move(*before));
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
  if (nodes_.Rotating()) {
    // A pixel across is a degree.
    TurnNode(nodes_.Angle() + static_cast<float>(x - lastX));
    return;
  }
  const WorkPlane plane = nodes_.Plane();
  const int toY = shiftHeld && plane == WorkPlane::Screen ? lastY : y;
  Vec3 delta = PlaneTravel(Projector(), nodes_.Position(), plane, lastX, lastY, x, toY);
  if (shiftHeld) delta = KeepFirstAxis(delta, plane);
  PutNode(nodes_.Position() + delta);
}

EditNotice Editor::TurnAboutField(int axis, float degrees, bool keepBefore) {
  const WorkPlane kept = nodes_.Plane();
  nodes_.SetPlane(PlaneOfField(axis));
  EditNotice notice = BeginNodeEdit(true, keepBefore);
  if (notice == EditNotice::None) notice = TurnNode(degrees);
  nodes_.SetPlane(kept);
  return notice;
}

EditNotice Editor::EnterBoneField(int axis, std::string_view text) {
  if (Busy() || !BoneEditing() || !nodes_.Selected() || axis < 0 || axis > 2) {
    return EditNotice::NothingDone;
  }
  const auto field = static_cast<std::size_t>(axis);
  const std::optional<float> value = ParseNumberText(text);
  EditNotice notice = EditNotice::NothingDone;
  if (currentTool_ == MouseTool::RotateBone) {
    const double degrees = value ? std::round(double{*value}) : 0;
    if (!value || std::abs(degrees) > kTypedAngleLimit) {
      nodes_.ShowText(field, "0");
      return EditNotice::NothingDone;
    }
    notice = TurnAboutField(axis, static_cast<float>(degrees), false);
    EndNodeEdit();
  } else if (currentTool_ == MouseTool::MoveBone) {
    if (!value || std::abs(*value) > kTypedPositionLimit) {
      nodes_.ShowPoseCoordinate(model_, field);
      return EditNotice::NothingDone;
    }
    notice = BeginNodeEdit(false);
    if (notice == EditNotice::None) {
      Vec3 target = nodes_.Position();
      target[field] = *value;
      notice = PutNode(target);
    }
    EndNodeEdit();
  }
  return notice;
}

EditNotice Editor::MoveNode(const Vec3& delta) {
  if (Busy()) return EditNotice::NothingDone;
  EditNotice notice = BeginNodeEdit(false);
  if (notice == EditNotice::None) notice = PutNode(nodes_.Position() + delta);
  EndNodeEdit();
  return notice;
}

EditNotice Editor::RotateNode(const Vec3& degrees) {
  if (Busy()) return EditNotice::NothingDone;
  EditNotice notice = EditNotice::NothingDone;
  bool begun = false;
  for (int axis = 0; axis < 3; ++axis) {
    if (degrees[static_cast<std::size_t>(axis)] == 0) continue;
    // Each turn starts from the key the one before wrote, in the pose it gave.
    notice = TurnAboutField(axis, degrees[static_cast<std::size_t>(axis)], begun);
    begun = true;
    if (notice != EditNotice::None) break;
  }
  if (notice != EditNotice::None) nodes_.DropWrites();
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
  return nodes_.Overlay(model_);
}

std::vector<std::string> Editor::InfluencingNodes() const {
  if (!HasModel() || !BoneEditing() || selection_.SelectedVertices.empty()) return {};
  return tarkel::InfluencingNodes(model_, CurrentGeosetRecord(), selection_.SelectedVertices);
}

}  // namespace tarkel
