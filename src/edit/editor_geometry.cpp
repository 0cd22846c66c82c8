#include "edit/editor.h"
#include "edit/geometry/create_triangle.h"
#include "edit/geometry/delete_geoset.h"
#include "edit/geometry/delete_vertices.h"
#include "edit/geometry/extrude.h"
#include "edit/geometry/weld.h"

namespace tarkel {

bool Editor::Apply(std::optional<UndoStep> step) {
  if (!step) return false;
  Record(std::move(*step));
  ShowToolFields();
  // With nothing selected the vertex tools have nothing to act on.
  if (selection_.SelectedVertices.empty()) SetTool(MouseTool::SelectVertices);
  return true;
}

EditNotice Editor::DeleteVertices() {
  if (Busy()) return EditNotice::NothingDone;
  if (!HasGeoset() || selection_.SelectedVertices.empty()) return EditNotice::NothingDone;
  DeleteOutcome outcome = DeleteSelectedVertices(model_, currentGeoset_, selection_);
  Apply(std::move(outcome.Step));
  switch (outcome.Result) {
    case DeleteResult::GeosetDeleted:
      return EditNotice::GeosetDeleted;
    case DeleteResult::LastVertexKept:
      return EditNotice::LastGeosetKept;
    case DeleteResult::Deleted:
      break;
  }
  return EditNotice::None;
}

bool Editor::DeleteGeoset() {
  if (Busy()) return false;
  return HasGeoset() && Apply(tarkel::DeleteGeoset(model_, currentGeoset_, selection_));
}

bool Editor::Weld() {
  if (Busy()) return false;
  return HasGeoset() && Apply(tarkel::Weld(model_, currentGeoset_ - 1, selection_));
}

EditNotice Editor::Extrude() {
  if (Busy()) return EditNotice::NothingDone;
  if (!HasGeoset() || selection_.SelectedVertices.size() < 3) return EditNotice::NothingDone;
  return Apply(tarkel::Extrude(model_, currentGeoset_ - 1, selection_))
             ? EditNotice::None
             : EditNotice::NoSelectedTriangles;
}

bool Editor::CreateTriangle() {
  if (Busy()) return false;
  return HasGeoset() && Apply(tarkel::CreateTriangle(model_, currentGeoset_ - 1, selection_));
}

}  // namespace tarkel
