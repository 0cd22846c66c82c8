#include <numeric>
#include <utility>

#include "edit/editor.h"
#include "edit/selection/selection_edits.h"
#include "edit/view/vertex_picking.h"

namespace tarkel {

Vec3 Editor::SelectionCentre() const {
  if (!HasModel()) return {};
  return tarkel::SelectionCentre(CurrentGeosetRecord(), selection_);
}

void Editor::ShowToolFields() {
  tools_.Show(currentTool_, ShownCentre());
}

std::optional<Vec3> Editor::ShownCentre() const {
  if (selection_.SelectedVertices.empty()) return std::nullopt;
  return SelectionCentre();
}

void Editor::ChangeSelection(VertexSelection next) {
  // A pick that changes nothing leaves no step to take back.
  if (next == selection_) return;
  Record(SelectionStep{std::exchange(selection_, std::move(next))});
  ShowToolFields();
}

void Editor::SelectAll() {
  if (Busy()) return;
  if (!HasModel() || currentTool_ != MouseTool::SelectVertices) return;
  VertexSelection next = selection_;
  next.SelectedVertices.resize(CurrentGeosetRecord().Vertices.size());
  std::iota(next.SelectedVertices.begin(), next.SelectedVertices.end(), 0);
  ChangeSelection(std::move(next));
}

bool Editor::SelectVertices(const std::vector<int32_t>& vertices, bool add) {
  if (Busy()) return false;
  if (!HasModel()) return false;
  const std::size_t count = CurrentGeosetRecord().Vertices.size();
  for (const int32_t v : vertices) {
    if (v < 0 || static_cast<std::size_t>(v) >= count) return false;
  }
  VertexSelection next = selection_;
  if (!add) next.SelectedVertices.clear();
  PointerModifiers onlyAdd;
  onlyAdd.Shift = true;
  ApplyRectangle(next, vertices, onlyAdd, count);
  ChangeSelection(std::move(next));
  return true;
}

void Editor::SelectInRectangle(int x0, int y0, int x1, int y1, PointerModifiers modifiers) {
  if (!HasModel()) return;
  const TGeoset& geoset = CurrentGeosetRecord();
  const ScreenProjector projector = Projector();
  const std::vector<int32_t> inside =
      VerticesInRectangle(DrawnPositions(), projector, x0, y0, x1, y1);
  VertexSelection next = selection_;
  ApplyRectangle(next, inside, modifiers, geoset.Vertices.size());
  ChangeSelection(std::move(next));
}

void Editor::ClickSelect(int x, int y, PointerModifiers modifiers) {
  const ScreenProjector projector = Projector();
  const std::optional<int32_t> pick = PickVertex(DrawnPositions(), projector, x, y);
  if (!pick) return;
  VertexSelection next = selection_;
  ToggleVertex(next, *pick, modifiers);
  ChangeSelection(std::move(next));
}

std::span<const Vec3> Editor::DrawnPositions() const {
  const auto index = static_cast<std::size_t>(currentGeoset_ - 1);
  const TGeoset& geoset = CurrentGeosetRecord();
  if (index < posed_.size() && posed_[index].size() == geoset.Vertices.size()) {
    return posed_[index];
  }
  return geoset.Vertices;
}

void Editor::Hide() {
  if (Busy()) return;
  if (!HasModel() || selection_.SelectedVertices.empty()) return;
  VertexSelection next = selection_;
  HideSelected(next, CurrentGeosetRecord().Vertices.size());
  ChangeSelection(std::move(next));
  SetTool(MouseTool::SelectVertices);
}

void Editor::ShowAll() {
  if (Busy()) return;
  if (!HasModel()) return;
  // A step of its own: the selection steps before it hold hidden lists, and
  // taking one back must not hide these vertices again behind the user.
  VertexSelection next = selection_;
  next.HiddenVertices.clear();
  ChangeSelection(std::move(next));
}

}  // namespace tarkel
