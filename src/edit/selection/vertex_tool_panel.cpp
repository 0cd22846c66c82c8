/*
 * Keeps the three entry fields and the running values of the vertex tools, and turns drags and
 * typed values into edits of one geoset's vertices. A mouse drag runs Press, Drag for each pointer
 * step, then Release, which ends the drag held in drag_ and returns an undo step. Move, Rotate,
 * Scale, Collapse and Mirror run a whole drag at once through TransformSelection. accumulated_
 * holds what the fields show while a tool runs: the moved centre for moving, degrees per axis for
 * turning, percentages for scaling.
 */
#include "edit/selection/vertex_tool_panel.h"

#include <cmath>
#include <utility>

#include "edit/number_text.h"
#include "edit/selection/plane_travel.h"
#include "edit/selection/selection_edits.h"

namespace tarkel {

namespace {

// Running values show 5 decimals of at most 10 significant digits; the
// centre 5 significant digits with 5 decimals.
constexpr int kRunningDigits = 10;
// The centre fields round to 5 significant digits with 5 decimals, so 12.345678 shows as 12.34600.
constexpr int kCentreDigits = 5;
constexpr int kFieldDecimals = 5;
// A typed centre may lie at most this far from the present one per axis.
constexpr float kTypedMoveLimit = 5000;
// Typed percentages of the scale tool.
constexpr float kTypedScaleMin = 5;
// A typed scale must lie from 5 to 1000 per axis, ends included: 4 or 1001 makes no edit.
constexpr float kTypedScaleMax = 1000;

const std::array<std::string, 3> kZeroTexts = {"0", "0", "0"};
const std::array<std::string, 3> kHundredTexts = {"100", "100", "100"};

bool IsFinite(const Vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Percent to factor: 150 gives 1.5, and 100 leaves the size as it is.
Vec3 Fractions(const Vec3& percent) {
  return {percent.x / 100, percent.y / 100, percent.z / 100};
}

// No bounds check: callers pass an index valid for model.Geosets.
TGeoset& GeosetAt(Model& model, int32_t index) {
  return model.Geosets[static_cast<std::size_t>(index)];
}

}  // namespace

void VertexToolPanel::Clear() {
  fields_ = ToolFields{};
  accumulated_ = {};
  drag_ = ToolDrag{};
}

void VertexToolPanel::Choose(MouseTool tool, const std::optional<Vec3>& centre) {
  switch (tool) {
    case MouseTool::SelectVertices:
      // Selecting keeps the fields disabled but still shows the centre.
      fields_.Enabled = false;
      Show(tool, centre);
      break;
    case MouseTool::MoveVertices:
      // Show then replaces the zero texts by the selection centre, or by empty texts with no
      // centre.
      fields_ = {kZeroTexts, true};
      Show(tool, centre);
      break;
    case MouseTool::RotateVertices:
      fields_ = {kZeroTexts, false};
      accumulated_ = {};
      break;
    case MouseTool::ScaleVertices:
      // accumulated_ is left as it was; the next Press sets it to 100.
      fields_ = {kHundredTexts, true};
      break;
    default:
      fields_.Enabled = false;
      break;
  }
}

void VertexToolPanel::Show(MouseTool tool, const std::optional<Vec3>& centre) {
  // After any step a turn or a scale starts again from nothing; only the
  // select and move tools show where the selection is.
  if (tool == MouseTool::RotateVertices) {
    accumulated_ = {};
    fields_.Texts = kZeroTexts;
    return;
  }
  if (tool == MouseTool::ScaleVertices) {
    accumulated_ = {100, 100, 100};
    fields_.Texts = kHundredTexts;
    return;
  }
  if (!centre) {
    fields_.Texts = {};
    return;
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    fields_.Texts[axis] = FormatFixed((*centre)[axis], kCentreDigits, kFieldDecimals);
  }
}

void VertexToolPanel::ShowRunningValues() {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Ten significant digits: a value of 123456.5 shows as 123456.50000 here, where the centre
    // fields would write 1.2346E+05.
    fields_.Texts[axis] = FormatFixed(accumulated_[axis], kRunningDigits, kFieldDecimals);
  }
}

void VertexToolPanel::Press(MouseTool tool, const TGeoset& geoset, int32_t geosetIndex,
                            const VertexSelection& selection) {
  // Turn and scale count from nothing at each press: 0 degrees, 100 %.
  if (tool == MouseTool::RotateVertices) accumulated_ = {};
  if (tool == MouseTool::ScaleVertices) accumulated_ = {100, 100, 100};
  if (tool == MouseTool::MoveVertices || tool == MouseTool::RotateVertices ||
      tool == MouseTool::ScaleVertices) {
    // The drag records the selected vertices and their centre at the press, which each later step
    // works from.
    drag_ = BeginDrag(geoset, geosetIndex, selection.SelectedVertices,
                      SelectionCentre(geoset, selection));
  }
}

bool VertexToolPanel::Drag(MouseTool tool, TGeoset& geoset, const ScreenProjector& projector,
                           int lastX, int lastY, int x, int y, bool shiftHeld) {
  if (!drag_.Active) return false;
  switch (tool) {
    case MouseTool::MoveVertices: {
      // Shift on the screen plane keeps the pointer's horizontal travel.
      const int toY = shiftHeld && plane_ == WorkPlane::Screen ? lastY : y;
      Vec3& travel = drag_.Travel;
      // The anchor is the press centre plus the travel so far, so the moved centre stays under the
      // pointer.
      Vec3 delta = PlaneTravel(projector, drag_.Centre + travel, plane_, lastX, lastY, x, toY);
      if (shiftHeld) delta = KeepFirstAxis(delta, plane_);
      // The whole travel since the press goes to ShiftFromPress each step, not this step alone.
      travel = travel + delta;
      ShiftFromPress(geoset, drag_, travel);
      // The running value is the centre of the dragged vertices, found through a selection built
      // from them.
      VertexSelection moved;
      moved.SelectedVertices = drag_.Vertices;
      accumulated_ = SelectionCentre(geoset, moved);
      break;
    }
    case MouseTool::RotateVertices: {
      // Only horizontal travel turns: 10 pixels right add 10 degrees in XZ or YZ, and 5 in XY or
      // the screen plane.
      const auto travel = static_cast<float>(x - lastX);
      // The screen plane keeps its angle in the field of the model plane facing the viewer.
      const WorkPlane plane = plane_ == WorkPlane::Screen ? PlaneFacingViewer(projector) : plane_;
      float& angle = accumulated_[NormalAxis(plane)];
      // Half a degree a pixel in the plane facing the viewer, a degree in the others.
      angle += plane_ == WorkPlane::Screen || plane == WorkPlane::XY ? travel / 2 : travel;
      if (plane_ == WorkPlane::Screen) {
        // The screen plane turns about the view direction; without one the angle still grows but
        // nothing turns.
        const std::optional<Vec3> view = ViewDirection(projector);
        if (view) RotateFromPress(geoset, drag_, *view, angle);
      } else {
        RotateFromPress(geoset, drag_, plane, angle);
      }
      break;
    }
    case MouseTool::ScaleVertices: {
      const auto travel = static_cast<float>(x - lastX);
      // Each pixel right adds one percent on all three axes: 20 pixels from 100 give 120, a factor
      // of 1.2.
      accumulated_ = accumulated_ + Vec3{travel, travel, travel};
      ScaleFromPress(geoset, drag_, Fractions(accumulated_));
      break;
    }
    default:
      return false;
  }
  ShowRunningValues();
  return true;
}

std::optional<UndoStep> VertexToolPanel::EndDrag(Model& model) {
  if (!drag_.Active) return std::nullopt;
  // drag_ is reset before anything else, so a second call finds no drag and returns nothing.
  ToolDrag drag = std::exchange(drag_, ToolDrag{});
  TGeoset& geoset = GeosetAt(model, drag.GeosetIndex);
  // A press that moved nothing leaves nothing to take back.
  if (!DragMovedVertices(geoset, drag)) return std::nullopt;
  geoset.Derived.GeometryChanged = true;
  // The step keeps the press positions and the geometry flag from before the drag, for undo to
  // restore both.
  return PositionsStep{drag.GeosetIndex, std::move(drag.Vertices), std::move(drag.PressPositions),
                       drag.GeometryChangedBefore};
}

std::optional<UndoStep> VertexToolPanel::Release(MouseTool tool, Model& model) {
  std::optional<UndoStep> step = EndDrag(model);
  if (tool == MouseTool::ScaleVertices) {
    // The next press starts again from 100 %.
    accumulated_ = {};
    fields_.Texts = kHundredTexts;
  }
  return step;
}

template <class Transform>
ToolEdit VertexToolPanel::TransformSelection(Model& model, int32_t geosetIndex,
                                             const VertexSelection& selection,
                                             Transform transform) {
  // An empty selection returns the default edit and touches nothing.
  if (selection.SelectedVertices.empty()) return {};
  TGeoset& geoset = GeosetAt(model, geosetIndex);
  // This replaces any mouse drag in progress: the command runs as one press, transform and
  // release.
  drag_ = BeginDrag(geoset, geosetIndex, selection.SelectedVertices,
                    SelectionCentre(geoset, selection));
  transform(geoset, drag_);
  for (const int32_t v : drag_.Vertices) {
    // The first non-finite vertex undoes the whole transform: a zero shift from the press puts
    // every vertex back.
    if (IsFinite(geoset.Vertices[static_cast<std::size_t>(v)])) continue;
    // A result beyond the float range would be lost on saving: nothing moves.
    ShiftFromPress(geoset, drag_, {});
    drag_ = ToolDrag{};
    return {EditNotice::NotFinite, std::nullopt};
  }
  std::optional<UndoStep> step = EndDrag(model);
  // A transform that moved no vertex, such as a zero move, gives NothingDone and no step.
  return {step ? EditNotice::None : EditNotice::NothingDone, std::move(step)};
}

ToolEdit VertexToolPanel::Move(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                               const Vec3& delta) {
  return TransformSelection(model, geosetIndex, selection,
                            [&](TGeoset& g, const ToolDrag& d) { ShiftFromPress(g, d, delta); });
}

ToolEdit VertexToolPanel::Rotate(Model& model, int32_t geosetIndex,
                                 const VertexSelection& selection, const Vec3& degrees) {
  return TransformSelection(model, geosetIndex, selection,
                            [&](TGeoset& g, const ToolDrag& d) { RotateFromPress(g, d, degrees); });
}

ToolEdit VertexToolPanel::Scale(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                                const Vec3& percent) {
  return TransformSelection(model, geosetIndex, selection, [&](TGeoset& g, const ToolDrag& d) {
    ScaleFromPress(g, d, Fractions(percent));
  });
}

ToolEdit VertexToolPanel::Collapse(Model& model, int32_t geosetIndex,
                                   const VertexSelection& selection) {
  // Collapsing fewer than two vertices makes no edit.
  if (selection.SelectedVertices.size() < 2) return {};
  return TransformSelection(model, geosetIndex, selection,
                            [](TGeoset& g, const ToolDrag& d) { CollapseToCentre(g, d); });
}

ToolEdit VertexToolPanel::Mirror(Model& model, int32_t geosetIndex,
                                 const VertexSelection& selection, WorkPlane plane) {
  return TransformSelection(model, geosetIndex, selection,
                            [&](TGeoset& g, const ToolDrag& d) { MirrorInPlane(g, d, plane); });
}

ToolEdit VertexToolPanel::EnterFields(MouseTool tool, Model& model, int32_t geosetIndex,
                                      const VertexSelection& selection,
                                      const std::array<std::string_view, 3>& texts) {
  // Only the move and scale fields take typed values.
  if (tool != MouseTool::MoveVertices && tool != MouseTool::ScaleVertices) return {};
  const std::optional<float> typed[3] = {ParseNumberText(texts[0]), ParseNumberText(texts[1]),
                                         ParseNumberText(texts[2])};
  // One unreadable field cancels all three, and the fields return to the running values.
  if (!typed[0] || !typed[1] || !typed[2]) {
    ShowRunningValues();
    return {};
  }
  Vec3 value{*typed[0], *typed[1], *typed[2]};
  const TGeoset& geoset = GeosetAt(model, geosetIndex);
  const Vec3 centre = SelectionCentre(geoset, selection);
  // A field left as it showed asks for nothing: its rounded text must not
  // move the selection by the rounding.
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Texts are compared exactly: a centre shown as 12.34600 and retyped as 12.346 counts as typed
    // and moves x to 12.346.
    if (texts[axis] == fields_.Texts[axis]) {
      value[axis] = tool == MouseTool::MoveVertices ? centre[axis] : 100;
    }
  }
  const float low = tool == MouseTool::MoveVertices ? -kTypedMoveLimit : kTypedScaleMin;
  const float high = tool == MouseTool::MoveVertices ? kTypedMoveLimit : kTypedScaleMax;
  // Move takes the typed centre less the present one: centre x 1.5 and typed 20 give 18.5, within
  // ±5000; scale takes the percentages as typed.
  const Vec3 amount = tool == MouseTool::MoveVertices ? value - centre : value;
  bool inRange = true;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    inRange = inRange && amount[axis] >= low && amount[axis] <= high;
  }
  ToolEdit edit;
  // Out of range on any axis, nothing is edited and the default edit is returned, but the fields
  // are still refreshed below.
  if (inRange) {
    edit = tool == MouseTool::MoveVertices ? Move(model, geosetIndex, selection, amount)
                                           : Scale(model, geosetIndex, selection, amount);
  }
  if (tool == MouseTool::MoveVertices) {
    // The move fields show the centre after the edit, or empty texts with nothing selected.
    Show(tool, selection.SelectedVertices.empty()
                   ? std::nullopt
                   : std::optional(SelectionCentre(GeosetAt(model, geosetIndex), selection)));
  } else {
    // The scale fields start again from 100 after any entry, applied or not.
    accumulated_ = {100, 100, 100};
    fields_.Texts = kHundredTexts;
  }
  return edit;
}

}  // namespace tarkel
