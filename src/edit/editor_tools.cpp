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
  if (BoneEditing()) {
    SetBoneTool(tool);
    return;
  }
  currentTool_ = tool;
  switch (tool) {
    case MouseTool::SelectVertices:
      fields_.Enabled = false;
      ShowSelectionCentre();
      break;
    case MouseTool::MoveVertices:
      fields_ = {kZeroTexts, true};
      ShowSelectionCentre();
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
      const ScreenProjector projector(Matrices(), viewport_);
      Vec3 delta = WorkPlaneDelta(projector, workPlane_, lastX, lastY, x, y);
      if (shiftHeld) {
        // Shift keeps the move to the plane's first axis.
        if (workPlane_ == WorkPlane::XY) delta.y = 0;
        if (workPlane_ == WorkPlane::XZ) delta.x = 0;
        if (workPlane_ == WorkPlane::YZ) delta.z = 0;
      }
      for (std::size_t axis = 0; axis < 3; ++axis) delta[axis] /= camera_.Zoom;
      const Vec3 centre = SelectionCentre();
      toolAccum_ = {centre.x + delta.x, centre.y + delta.y, centre.z + delta.z};
      Vec3& travel = toolDrag_.Travel;
      travel = {travel.x + delta.x, travel.y + delta.y, travel.z + delta.z};
      ShiftFromPress(geoset, toolDrag_, travel);
      break;
    }
    case MouseTool::RotateVertices: {
      const auto travel = static_cast<float>(x - lastX);
      float angle = 0;
      switch (workPlane_) {
        case WorkPlane::XY:
          angle = toolAccum_.z += travel / 2;  // half a degree per pixel
          break;
        case WorkPlane::XZ:
          angle = toolAccum_.y += travel;
          break;
        case WorkPlane::YZ:
          angle = toolAccum_.x += travel;
          break;
      }
      RotateFromPress(geoset, toolDrag_, workPlane_, angle);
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

template <class Transform>
bool Editor::TransformSelection(Transform transform) {
  if (!HasModel() || selection_.SelectedVertices.empty()) return false;
  BeginToolDrag();
  transform(CurrentGeosetRecord(), toolDrag_);
  return EndToolDrag();
}

bool Editor::MoveSelection(const Vec3& delta) {
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { ShiftFromPress(geoset, drag, delta); });
}

bool Editor::RotateSelection(const Vec3& degrees) {
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { RotateFromPress(geoset, drag, degrees); });
}

bool Editor::ScaleSelection(const Vec3& percent) {
  const Vec3 factors{percent.x / 100, percent.y / 100, percent.z / 100};
  return TransformSelection(
      [&](TGeoset& geoset, const ToolDrag& drag) { ScaleFromPress(geoset, drag, factors); });
}

bool Editor::Collapse() {
  if (selection_.SelectedVertices.size() < 2) return false;
  return TransformSelection(
      [](TGeoset& geoset, const ToolDrag& drag) { CollapseToCentre(geoset, drag); });
}

bool Editor::Mirror() {
  return TransformSelection([plane = workPlane_](TGeoset& geoset, const ToolDrag& drag) {
    MirrorInPlane(geoset, drag, plane);
  });
}

bool Editor::EnterToolFields(std::string_view x, std::string_view y, std::string_view z) {
  if (!HasModel() || !IsVertexTool(currentTool_) || currentTool_ == MouseTool::RotateVertices) {
    return false;
  }
  const std::optional<float> typed[3] = {ParseNumberText(x), ParseNumberText(y),
                                         ParseNumberText(z)};
  if (!typed[0] || !typed[1] || !typed[2]) {
    ShowRunningValues();
    return false;
  }
  const Vec3 value{*typed[0], *typed[1], *typed[2]};
  bool moved = false;
  if (currentTool_ == MouseTool::MoveVertices) {
    const Vec3 centre = SelectionCentre();
    const Vec3 delta{value.x - centre.x, value.y - centre.y, value.z - centre.z};
    bool inRange = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      inRange = inRange && delta[axis] >= -kTypedMoveLimit && delta[axis] <= kTypedMoveLimit;
    }
    if (inRange) moved = MoveSelection(delta);
    ShowSelectionCentre();
  } else {
    bool inRange = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      inRange = inRange && value[axis] >= kTypedScaleMin && value[axis] <= kTypedScaleMax;
    }
    if (inRange) moved = ScaleSelection(value);
    toolAccum_ = {100, 100, 100};
    fields_.Texts = kHundredTexts;
  }
  return moved;
}

}  // namespace tarkel
