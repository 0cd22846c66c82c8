#pragma once

// The vertex tools of the right panel: the working plane, the three
// coordinate fields and the drag of the move, rotate and scale tools over
// the selected vertices of the current geoset. Each finished edit comes back
// as its undo step for the editor to record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "edit/edit_notice.h"
#include "edit/selection/mouse_tool.h"
#include "edit/selection/vertex_selection.h"
#include "edit/selection/vertex_tools.h"
#include "edit/undo/undo_steps.h"
#include "edit/view/camera_matrices.h"

namespace tarkel {

// The three coordinate fields of the right panel ("ed_ix", "ed_iy",
// "ed_iz"): what they show and whether they take typed values.
struct ToolFields {
  std::array<std::string, 3> Texts;
  bool Enabled = false;
  bool operator==(const ToolFields&) const = default;
};

// An edit of the vertex tools: what to tell, and the step to record when
// something moved.
struct ToolEdit {
  EditNotice Notice = EditNotice::NothingDone;
  std::optional<UndoStep> Step;
};

class VertexToolPanel {
 public:
  WorkPlane Plane() const { return plane_; }
  void SetPlane(WorkPlane plane) { plane_ = plane; }
  const ToolFields& Fields() const { return fields_; }
  bool Dragging() const { return drag_.Active; }

  // A model opened: no drag, empty fields; the plane stays.
  void Clear();
  void Disable() { fields_.Enabled = false; }
  // A tool button: the fields follow it. `centre` is the selection's, none
  // with nothing selected.
  void Choose(MouseTool tool, const std::optional<Vec3>& centre);
  // After any step: the selection's centre for the select and move tools,
  // no turn for the rotate tool, 100 % for the scale tool.
  void Show(MouseTool tool, const std::optional<Vec3>& centre);

  // A press of the left button with `tool` in the work area.
  void Press(MouseTool tool, const TGeoset& geoset, int32_t geosetIndex,
             const VertexSelection& selection);
  // The pointer went from (lastX, lastY) to (x, y): the vertices follow from
  // where they were at the press. False when the tool does not drag.
  bool Drag(MouseTool tool, TGeoset& geoset, const ScreenProjector& projector, int lastX, int lastY,
            int x, int y, bool shiftHeld);
  // The release: the drag's step when it moved anything.
  std::optional<UndoStep> Release(MouseTool tool, Model& model);

  // Scripts' transforms about the selection's centre, each as one drag from
  // press to result. Mirroring takes a model plane.
  ToolEdit Move(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                const Vec3& delta);
  ToolEdit Rotate(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                  const Vec3& degrees);
  ToolEdit Scale(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                 const Vec3& percent);
  ToolEdit Collapse(Model& model, int32_t geosetIndex, const VertexSelection& selection);
  ToolEdit Mirror(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                  WorkPlane plane);
  // The three fields left or confirmed under `tool`: a typed centre (move)
  // or typed percentages (scale). A field left as it showed asks for
  // nothing; text that is not a number gives the fields their running
  // values back.
  ToolEdit EnterFields(MouseTool tool, Model& model, int32_t geosetIndex,
                       const VertexSelection& selection,
                       const std::array<std::string_view, 3>& texts);

 private:
  template <class Transform>
  ToolEdit TransformSelection(Model& model, int32_t geosetIndex, const VertexSelection& selection,
                              Transform transform);
  void ShowRunningValues();
  std::optional<UndoStep> EndDrag(Model& model);

  WorkPlane plane_ = WorkPlane::Screen;
  ToolFields fields_;
  Vec3 accumulated_;  // the running values of the drag
  ToolDrag drag_;
};

}  // namespace tarkel
