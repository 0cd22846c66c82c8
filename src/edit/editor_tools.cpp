#include <cmath>
#include <utility>

#include "edit/editor.h"
#include "edit/number_text.h"

namespace tarkel {

namespace {

// Running values show 5 decimals of at most 10 significant digits.
constexpr int kRunningDigits = 10;
constexpr int kFieldDecimals = 5;
// A typed centre may lie at most this far from the present one per axis.
constexpr float kTypedMoveLimit = 5000;
// Typed percentages of the scale tool.
constexpr float kTypedScaleMin = 5;
constexpr float kTypedScaleMax = 1000;

const std::array<std::string, 3> kZeroTexts = {"0", "0", "0"};
const std::array<std::string, 3> kHundredTexts = {"100", "100", "100"};

bool IsVertexTool(MouseTool tool) {
  return tool == MouseTool::MoveVertices || tool == MouseTool::RotateVertices ||
         tool == MouseTool::ScaleVertices;
}

}  // namespace

void Editor::SetTool(MouseTool tool) {
  if (Busy()) return;
  if (BoneEditing()) {
    SetBoneTool(tool);
    return;
  }
  currentTool_ = tool;
  switch (tool) {
    case MouseTool::SelectVertices:
      fields_.Enabled = false;
      ShowToolFields();
      break;
    case MouseTool::MoveVertices:
      fields_ = {kZeroTexts, true};
      ShowToolFields();
      break;
    case MouseTool::RotateVertices:
      fields_ = {kZeroTexts, false};
      toolAccum_ = {};
      break;
    case MouseTool::ScaleVertices:
      fields_ = {kHundredTexts, true};
      break;
    default:
      fields_.Enabled = false;
      break;
  }
}

void Editor::ShowRunningValues() {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    fields_.Texts[axis] = FormatFixed(toolAccum_[axis], kRunningDigits, kFieldDecimals);
  }
}

void Editor::BeginToolDrag() {
  toolDrag_ = BeginDrag(CurrentGeosetRecord(), currentGeoset_ - 1, selection_.SelectedVertices,
                        SelectionCentre());
}

bool Editor::EndToolDrag() {
  if (!toolDrag_.Active) return false;
  ToolDrag drag = std::exchange(toolDrag_, ToolDrag{});
  TGeoset& geoset = model_.Geosets[static_cast<std::size_t>(drag.GeosetIndex)];
  // A press that moved nothing leaves nothing to take back.
  if (!DragMovedVertices(geoset, drag)) return false;
  geoset.Derived.GeometryChanged = true;
  Record(PositionsStep{drag.GeosetIndex, std::move(drag.Vertices), std::move(drag.PressPositions),
                       drag.GeometryChangedBefore});
  return true;
}

void Editor::DragTool(int lastX, int lastY, int x, int y, bool shiftHeld) {
  TGeoset& geoset = CurrentGeosetRecord();
  switch (currentTool_) {
    case MouseTool::MoveVertices: {
      // Shift on the screen plane keeps the pointer's horizontal travel.
      const int toY = shiftHeld && workPlane_ == WorkPlane::Screen ? lastY : y;
      Vec3& travel = toolDrag_.Travel;
      Vec3 delta =
          PlaneTravel(Projector(), toolDrag_.Centre + travel, workPlane_, lastX, lastY, x, toY);
      if (shiftHeld) delta = KeepFirstAxis(delta, workPlane_);
      travel = travel + delta;
      ShiftFromPress(geoset, toolDrag_, travel);
      toolAccum_ = SelectionCentre();
      break;
    }
    case MouseTool::RotateVertices: {
      const auto travel = static_cast<float>(x - lastX);
      const WorkPlane plane = ModelPlane(workPlane_);
      float& angle = toolAccum_[NormalAxis(plane)];
      // Half a degree a pixel in the plane facing the viewer, a degree in the others.
      angle += workPlane_ == WorkPlane::Screen || plane == WorkPlane::XY ? travel / 2 : travel;
      if (workPlane_ == WorkPlane::Screen) {
        const std::optional<Vec3> view = ViewDirection(Projector());
        if (view) RotateFromPress(geoset, toolDrag_, *view, angle);
      } else {
        RotateFromPress(geoset, toolDrag_, plane, angle);
      }
      break;
    }
    case MouseTool::ScaleVertices: {
      const auto travel = static_cast<float>(x - lastX);
      toolAccum_ = {toolAccum_.x + travel, toolAccum_.y + travel, toolAccum_.z + travel};
      ScaleFromPress(geoset, toolDrag_,
                     {toolAccum_.x / 100, toolAccum_.y / 100, toolAccum_.z / 100});
      break;
    }
    default:
      return;
  }
  ShowRunningValues();
  Changed();
}

WorkPlane Editor::ModelPlane(WorkPlane plane) const {
  return plane == WorkPlane::Screen ? PlaneFacingViewer(Projector()) : plane;
}

std::array<ScreenDirection, 3> Editor::AxisDirections() const {
  return tarkel::AxisDirections(Projector());
}

template <class Transform>
EditNotice Editor::TransformSelection(Transform transform) {
  if (Busy() || !HasModel() || selection_.SelectedVertices.empty()) return EditNotice::NothingDone;
  BeginToolDrag();
  TGeoset& geoset = CurrentGeosetRecord();
  transform(geoset, toolDrag_);
  for (const int32_t v : toolDrag_.Vertices) {
    const Vec3& p = geoset.Vertices[static_cast<std::size_t>(v)];
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) continue;
    // A result beyond the float range would be lost on saving: nothing moves.
    ShiftFromPress(geoset, toolDrag_, {});
    toolDrag_ = ToolDrag{};
    return EditNotice::NotFinite;
  }
  return EndToolDrag() ? EditNotice::None : EditNotice::NothingDone;
}

EditNotice Editor::MoveSelection(const Vec3& delta) {
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { ShiftFromPress(geoset, drag, delta); });
}

EditNotice Editor::RotateSelection(const Vec3& degrees) {
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { RotateFromPress(geoset, drag, degrees); });
}

EditNotice Editor::ScaleSelection(const Vec3& percent) {
  const Vec3 factors{percent.x / 100, percent.y / 100, percent.z / 100};
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { ScaleFromPress(geoset, drag, factors); });
}

bool Editor::Collapse() {
  if (selection_.SelectedVertices.size() < 2) return false;
  return TransformSelection([](TGeoset& geoset, const ToolDrag& drag) {
           CollapseToCentre(geoset, drag);
         }) == EditNotice::None;
}

bool Editor::Mirror() {
  return TransformSelection(
             [plane = ModelPlane(workPlane_)](TGeoset& geoset, const ToolDrag& drag) {
               MirrorInPlane(geoset, drag, plane);
             }) == EditNotice::None;
}

bool Editor::EnterToolFields(std::string_view x, std::string_view y, std::string_view z) {
  if (Busy()) return false;
  if (!HasModel() || !IsVertexTool(currentTool_) || currentTool_ == MouseTool::RotateVertices) {
    return false;
  }
  const std::string_view texts[3] = {x, y, z};
  const std::optional<float> typed[3] = {ParseNumberText(x), ParseNumberText(y),
                                         ParseNumberText(z)};
  if (!typed[0] || !typed[1] || !typed[2]) {
    ShowRunningValues();
    return false;
  }
  Vec3 value{*typed[0], *typed[1], *typed[2]};
  const Vec3 centre = SelectionCentre();
  // A field left as it showed asks for nothing: its rounded text must not
  // move the selection by the rounding.
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (texts[axis] == fields_.Texts[axis]) {
      value[axis] = currentTool_ == MouseTool::MoveVertices ? centre[axis] : 100;
    }
  }
  bool moved = false;
  if (currentTool_ == MouseTool::MoveVertices) {
    const Vec3 delta{value.x - centre.x, value.y - centre.y, value.z - centre.z};
    bool inRange = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      inRange = inRange && delta[axis] >= -kTypedMoveLimit && delta[axis] <= kTypedMoveLimit;
    }
    if (inRange) moved = MoveSelection(delta) == EditNotice::None;
    ShowToolFields();
  } else {
    bool inRange = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      inRange = inRange && value[axis] >= kTypedScaleMin && value[axis] <= kTypedScaleMax;
    }
    if (inRange) moved = ScaleSelection(value) == EditNotice::None;
    toolAccum_ = {100, 100, 100};
    fields_.Texts = kHundredTexts;
  }
  return moved;
}

}  // namespace tarkel
