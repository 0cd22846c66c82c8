/*
 * Runs one texture-map session over a private copy of the current geoset's texture coordinates.
 * Begin copies the coordinates and keeps, as the working set, the selected vertices that have a
 * coordinate, then resets selection and undo. Every selection change goes through ChangeSelection,
 * which stores the old selection as an undo entry. Every point edit goes through EditPoints, which
 * snapshots the selected coordinates, runs the edit and keeps the snapshot only if something
 * changed. Undo pops either kind of entry, and SessionTexCoords hands the copy back.
 */
#include "edit/texture_map/texture_map_editor.h"

#include <algorithm>
#include <cmath>

#include "edit/geometry/selected_triangles.h"

namespace tarkel {

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t vertex) {
  return std::find(list.begin(), list.end(), vertex) != list.end();
}

}  // namespace

void TextureMapEditor::Begin(const Editor& editor) {
  // The editor's current geoset is taken as counting from 1; the stored index counts from 0
  // because it indexes Geosets directly.
  geosetIndex_ = editor.CurrentGeoset() - 1;
  const TGeoset& geoset = editor.GetModel().Geosets[static_cast<std::size_t>(geosetIndex_)];
  materialId_ = geoset.MaterialID;
  vertexCount_ = geoset.Vertices.size();
  uvs_ = geoset.TVertices;
  // Recorded before any edit can fill the copy, so SessionTexCoords can still tell a geoset that
  // began with no coordinates.
  hadNone_ = uvs_.empty();
  created_ = false;
  // A file may give fewer coordinates than vertices; those vertices have
  // nothing to edit.
  const std::size_t reach = hadNone_ ? geoset.Vertices.size() : uvs_.size();
  workSet_.clear();
  for (const int32_t vertex : editor.Selection().SelectedVertices) {
    // A negative vertex turns into a huge size_t and is dropped here. Example: 10 vertices and 6
    // coordinates give reach 6, so vertex 7 is left out; with no coordinates the reach is all 10.
    if (static_cast<std::size_t>(vertex) < reach) workSet_.push_back(vertex);
  }
  // Only triangles built from working points are offered, so every corner drawn has a coordinate.
  triangles_ = SelectedTriangles(geoset, VertexSelection{workSet_, {}});
  selection_.clear();
  undo_.Clear();
  viewTool_ = ViewTool::Work;
  leftHeld_ = rightHeld_ = rectangle_ = false;
  dragStart_.reset();
  // Runs after the selection is emptied, so the fields show the centre of an empty selection.
  SetTool(UvTool::Select);
}

std::vector<Vec2> TextureMapEditor::SessionTexCoords() const {
  const bool allZero =
      std::all_of(uvs_.begin(), uvs_.end(), [](const Vec2& uv) { return uv == Vec2{}; });
  // With no coordinates at the start and nothing set to a non-zero value, the geoset keeps none. A
  // geoset that had coordinates gets them back even if they are all zero.
  if (hadNone_ && allZero) return {};
  return uvs_;
}

Vec2 TextureMapEditor::Uv(int32_t vertex) const {
  const auto at = static_cast<std::size_t>(vertex);
  // A vertex past the end of the coordinates reads as (0, 0), the same value GiveTexCoords would
  // give it.
  return at < uvs_.size() ? uvs_[at] : Vec2{};
}

Vec2 TextureMapEditor::Centre() const {
  // Without coordinates every point is at (0, 0); with them, every working
  // point has its own.
  if (uvs_.empty()) return {};
  return UvCentre(uvs_, selection_);
}

TextureMapStates TextureMapEditor::States() const {
  return {!selection_.empty(), selection_.size() > 1, undo_.Depth() > 0};
}

void TextureMapEditor::TogglePoint(int32_t vertex, PointerModifiers modifiers) {
  std::vector<int32_t> next = selection_;
  // A plain click starts from an empty list; any modifier starts from the current selection.
  if (!modifiers.Shift && !modifiers.Ctrl && !modifiers.Alt) next.clear();
  Toggle(next, vertex, modifiers);
  ChangeSelection(std::move(next));
}

void TextureMapEditor::Toggle(std::vector<int32_t>& selection, int32_t vertex,
                              PointerModifiers modifiers) {
  const auto found = std::find(selection.begin(), selection.end(), vertex);
  // Shift never removes and Ctrl never adds. A Shift click on a selected point keeps it, and a
  // Ctrl click on an unselected point leaves it out.
  if (found != selection.end()) {
    if (!modifiers.Shift) {
      // The last entry takes the removed one's place.
      *found = selection.back();
      // The order is not kept: removing 4 from [4, 7, 9] gives [9, 7].
      selection.pop_back();
    }
  } else if (!modifiers.Ctrl) {
    selection.push_back(vertex);
  }
}

bool TextureMapEditor::SelectAll() {
  std::vector<int32_t> next = selection_;
  for (const int32_t vertex : workSet_) {
    // Missing points are appended in working-set order after those already selected.
    if (!Contains(next, vertex)) next.push_back(vertex);
  }
  const bool changed = next != selection_;
  ChangeSelection(std::move(next));
  return changed;
}

bool TextureMapEditor::SelectPoints(const std::vector<int32_t>& vertices) {
  std::vector<int32_t> next;
  for (const int32_t vertex : vertices) {
    // All or nothing: one point outside the working set refuses the whole list and leaves the
    // selection as it was. Duplicates are dropped, and an empty list clears the selection.
    if (!Contains(workSet_, vertex)) return false;
    if (!Contains(next, vertex)) next.push_back(vertex);
  }
  ChangeSelection(std::move(next));
  return true;
}

void TextureMapEditor::ChangeSelection(std::vector<int32_t> next) {
  // An unchanged selection adds no undo entry, so repeated clicks do not fill the ten-step undo.
  if (next == selection_) return;
  undo_.Push(UvSelectionEntry{selection_});
  selection_ = std::move(next);
  ShowToolValues();
}

UvCoordinatesEntry TextureMapEditor::SelectedCoordinates() const {
  // The points are listed in selection order, and coordinate i belongs to point i; Undo relies on
  // this pairing.
  UvCoordinatesEntry entry{selection_, {}};
  for (const int32_t vertex : selection_) entry.Coordinates.push_back(Uv(vertex));
  return entry;
}

void TextureMapEditor::GiveTexCoords() {
  if (!uvs_.empty()) return;
  // The new coordinates are default Vec2 values, one per vertex of the geoset at Begin.
  uvs_.resize(vertexCount_);
  created_ = true;
}

template <class Edit>
bool TextureMapEditor::EditPoints(Edit edit) {
  if (selection_.empty()) return false;
  // Taken before GiveTexCoords; Uv returns (0, 0) for missing coordinates, so the comparison holds
  // either way.
  UvCoordinatesEntry before = SelectedCoordinates();
  const std::vector<Vec2> all = uvs_;
  GiveTexCoords();
  edit();
  if (SelectedCoordinates().Coordinates == before.Coordinates) {
    // Puts the whole vector back, including its emptiness when GiveTexCoords had just created it.
    uvs_ = all;
    return false;
  }
  undo_.Push(std::move(before));
  ShowToolValues();
  return true;
}

bool TextureMapEditor::MovePoints(Vec2 delta) {
  return EditPoints([&] { MoveUvs(uvs_, selection_, delta); });
}

bool TextureMapEditor::ScalePoints(float factorU, float factorV) {
  return EditPoints([&] { ScaleUvs(uvs_, selection_, factorU, factorV); });
}

bool TextureMapEditor::RotatePoints(float degrees) {
  return EditPoints([&] { RotateUvs(uvs_, selection_, degrees); });
}

bool TextureMapEditor::Collapse() {
  return EditPoints([&] { CollapseUvs(uvs_, selection_); });
}

bool TextureMapEditor::Project(const ScreenProjector& projector, std::span<const Vec3> positions) {
  std::vector<ScreenPosition> screen;
  for (const int32_t vertex : selection_) {
    const auto at = static_cast<std::size_t>(vertex);
    const WindowPoint point =
        at < positions.size() ? projector.Project(positions[at]) : WindowPoint{NAN, NAN, 0};
    if (std::isfinite(point.X) && std::isfinite(point.Y)) {
      screen.push_back(std::array<double, 2>{point.X, point.Y});
    } else {
      screen.push_back(std::nullopt);
    }
  }
  return EditPoints([&] { ProjectUvs(uvs_, selection_, screen); });
}

bool TextureMapEditor::Undo() {
  // Refused while a button is held, so a drag's start snapshot still matches the coordinates it
  // began from.
  if (undo_.Depth() == 0 || ButtonHeld()) return false;
  TextureMapUndoEntry entry = undo_.Pop();
  if (auto* selection = std::get_if<UvSelectionEntry>(&entry)) {
    selection_ = std::move(selection->Selection);
    // With nothing selected the point tools have nothing to act on.
    if (selection_.empty()) SetTool(UvTool::Select);
    ShowToolValues();
    return true;
  }
  const auto& coordinates = std::get<UvCoordinatesEntry>(entry);
  for (std::size_t i = 0; i < coordinates.Points.size(); ++i) {
    const auto at = static_cast<std::size_t>(coordinates.Points[i]);
    // Entries past the current coordinates are skipped. Popping adds no redo entry.
    if (at < uvs_.size()) uvs_[at] = coordinates.Coordinates[i];
  }
  // The running values of the rotate and scale tools start again from
  // where the points now are.
  angle_ = 0;
  // The angle always restarts; the percentages restart only under the scale tool, where they are
  // shown.
  if (tool_ == UvTool::Scale) scaleU_ = scaleV_ = 100;
  ShowToolValues();
  return true;
}

}  // namespace tarkel
