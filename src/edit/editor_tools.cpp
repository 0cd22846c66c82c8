#include <utility>

#include "edit/editor.h"

namespace tarkel {

void Editor::SetTool(MouseTool tool) {
  if (Busy()) return;
  if (BoneEditing()) {
    SetBoneTool(tool);
    return;
  }
  currentTool_ = tool;
  tools_.Choose(tool, ShownCentre());
}

WorkPlane Editor::ModelPlane(WorkPlane plane) const {
  return plane == WorkPlane::Screen ? PlaneFacingViewer(Projector()) : plane;
}

std::array<ScreenDirection, 3> Editor::AxisDirections() const {
  return tarkel::AxisDirections(Projector());
}

EditNotice Editor::Apply(ToolEdit edit) {
  if (edit.Step) {
    Record(std::move(*edit.Step));
    ShowToolFields();
  }
  return edit.Notice;
}

EditNotice Editor::MoveSelection(const Vec3& delta) {
  if (Busy() || !HasGeoset()) return EditNotice::NothingDone;
  return Apply(tools_.Move(model_, currentGeoset_ - 1, selection_, delta));
}

EditNotice Editor::RotateSelection(const Vec3& degrees) {
  if (Busy() || !HasGeoset()) return EditNotice::NothingDone;
  return Apply(tools_.Rotate(model_, currentGeoset_ - 1, selection_, degrees));
}

EditNotice Editor::ScaleSelection(const Vec3& percent) {
  if (Busy() || !HasGeoset()) return EditNotice::NothingDone;
  return Apply(tools_.Scale(model_, currentGeoset_ - 1, selection_, percent));
}

bool Editor::Collapse() {
  if (Busy() || !HasGeoset()) return false;
  return Apply(tools_.Collapse(model_, currentGeoset_ - 1, selection_)) == EditNotice::None;
}

bool Editor::Mirror() {
  if (Busy() || !HasGeoset()) return false;
  return Apply(tools_.Mirror(model_, currentGeoset_ - 1, selection_, ModelPlane(tools_.Plane()))) ==
         EditNotice::None;
}

bool Editor::EnterToolFields(std::string_view x, std::string_view y, std::string_view z) {
  if (Busy() || !HasGeoset()) return false;
  return Apply(tools_.EnterFields(currentTool_, model_, currentGeoset_ - 1, selection_,
                                  {x, y, z})) == EditNotice::None;
}

}  // namespace tarkel
