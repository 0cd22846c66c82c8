#pragma once

// The texture-map editor without its window: the texture coordinates of the
// vertices selected in the main window, shown over the tiled texture, with a
// selection of their own, the select, move, rotate and scale tools, typed
// values, projection from the main view, zoom and pan, and an undo of the
// last ten steps. It works on a copy of the current geoset's coordinates;
// the main window takes the copy back as one step when the window closes
// (Editor::ApplyTextureMapSession), so one main-window undo takes a whole
// session back.
//
// Sources: texture_map_editor.cpp (session, selection, undo, the tools as
// commands), texture_map_pointer.cpp (mouse and wheel), texture_map_fields.cpp
// (what the fields show and what typing in them does).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor.h"
#include "edit/texture_map/texture_map_undo.h"
#include "edit/texture_map/texture_map_view.h"
#include "edit/texture_map/uv_transforms.h"

namespace tarkel {

enum class UvTool { Select = 1, Scale = 2, Move = 3, Rotate = 4 };

// The two coordinate fields ("ed_ix", "ed_iy").
struct UvFields {
  std::string U;
  std::string V;
  bool Editable = false;
  bool VShown = true;  // the rotate tool takes one angle
  bool operator==(const UvFields&) const = default;
};

// Which of the window's commands can act now.
struct TextureMapStates {
  bool PointTools = false;  // "sb_imove", "sb_irot", "sb_izoom": something is selected
  bool Collapse = false;    // two or more selected
  bool Undo = false;
};

class TextureMapEditor {
 public:
  // --- the session (texture_map_editor.cpp) ---
  // The window opens on the editor's current geoset with its selected
  // vertices as the working points: nothing selected among them, an empty
  // undo, the select tool. View, team colour, angle and scale percentages
  // stay as the last session left them.
  void Begin(const Editor& editor);
  int32_t GeosetIndex() const { return geosetIndex_; }  // 0-based
  int32_t MaterialId() const { return materialId_; }
  // The coordinates as the session leaves them, for the main window's step.
  // A geoset that had none keeps none unless an edit gave them values.
  std::vector<Vec2> SessionTexCoords() const;
  // Whether an edit had to give the geoset texture coordinates (all 0) as it
  // had none; the window says so.
  bool TexCoordsCreated() const { return created_; }

  const std::vector<int32_t>& WorkSet() const { return workSet_; }
  const std::vector<int32_t>& Selection() const { return selection_; }
  // The corners of the triangles whose corners are all working points, three
  // a triangle.
  const std::vector<int32_t>& WorkTriangles() const { return triangles_; }
  Vec2 Uv(int32_t vertex) const;
  Vec2 Centre() const;
  TextureMapStates States() const;
  std::size_t UndoDepth() const { return undo_.Depth(); }

  // Shift, Ctrl and Alt as a click applies them: none selects only the
  // point, Shift adds, Ctrl removes, Alt toggles.
  void TogglePoint(int32_t vertex, PointerModifiers modifiers);
  // Every working point, each once; one undo step when it adds any.
  bool SelectAll();
  // Makes these working points the selection (scripts); false when one is
  // not a working point.
  bool SelectPoints(const std::vector<int32_t>& vertices);

  // The tools as commands, each one undo step; false when nothing changed.
  bool MovePoints(Vec2 delta);
  bool ScalePoints(float factorU, float factorV);
  bool RotatePoints(float degrees);
  bool Collapse();
  // The selected points stretched over the texture as the main view shows
  // the vertices now (`positions` are the geoset's vertices).
  bool Project(const ScreenProjector& projector, std::span<const Vec3> positions);
  bool Undo();

  // --- the team colour the texture is composed with ---
  int TeamColour() const { return teamColour_; }
  void SetTeamColour(int index) { teamColour_ = index; }

  // --- view (texture_map_fields.cpp) ---
  const TextureMapView& View() const { return view_; }
  void SetViewportSize(int width, int height);
  Viewport GetViewport() const { return viewport_; }
  // The composed texture's width / height.
  void SetAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 1; }
  TextureMapTransform Transform() const { return TransformOf(view_, aspect_); }
  std::array<double, 2> WindowPosition(int32_t vertex) const;
  ViewTool CurrentViewTool() const { return viewTool_; }
  void SetViewTool(ViewTool tool) { viewTool_ = tool; }
  void ResetView();
  // "ed_zoom" (percent), "ed_x" and "ed_y": a number is taken within its
  // range, anything else refused.
  bool EnterZoom(std::string_view text);
  bool EnterPan(int axis, std::string_view text);
  std::string ZoomText() const;
  std::string PanText(int axis) const;

  // --- tools and fields (texture_map_fields.cpp) ---
  UvTool Tool() const { return tool_; }
  void SetTool(UvTool tool);
  const UvFields& Fields() const { return fields_; }
  // The fields left or confirmed: the move tool's centre, the rotate tool's
  // angle, the scale tool's percentages. A field that is not a number (or a
  // percentage outside 1…6000) gets its value back; false when nothing moved.
  bool EnterFields(std::string_view u, std::string_view v);

  // --- pointer (texture_map_pointer.cpp) ---
  void MousePress(MouseButton button, int x, int y);
  // True when the picture changed.
  bool MouseMove(int x, int y);
  bool MouseRelease(MouseButton button, int x, int y, PointerModifiers modifiers);
  // Notches away from the user (positive) zoom in.
  void Wheel(int notches);
  std::optional<RubberBand> RubberBandRect() const;
  bool ButtonHeld() const { return leftHeld_ || rightHeld_; }

 private:
  // Runs `edit` on the selected points as one undo step; false, and
  // everything as before, when it changed nothing.
  template <class Edit>
  bool EditPoints(Edit edit);
  UvCoordinatesEntry SelectedCoordinates() const;
  // A geoset without coordinates gets them (all 0) before the first edit.
  void GiveTexCoords();
  // A point through the click rules, the emptying of a plain click aside.
  static void Toggle(std::vector<int32_t>& selection, int32_t vertex, PointerModifiers modifiers);
  void ChangeSelection(std::vector<int32_t> next);
  // What the fields show under the tool: the centre, the angle turned or
  // the percentages scaled.
  void ShowToolValues();
  std::optional<int32_t> PointAt(int x, int y) const;
  void ZoomBy(int pixels);

  int32_t geosetIndex_ = 0;
  int32_t materialId_ = 0;
  std::size_t vertexCount_ = 0;
  std::vector<Vec2> uvs_;
  bool hadNone_ = false;
  bool created_ = false;
  std::vector<int32_t> workSet_;
  std::vector<int32_t> selection_;
  std::vector<int32_t> triangles_;
  TextureMapUndo undo_;

  TextureMapView view_;
  Viewport viewport_{620, 457};
  float aspect_ = 1;
  ViewTool viewTool_ = ViewTool::Work;
  UvTool tool_ = UvTool::Select;
  UvFields fields_;
  float angle_ = 0;
  float scaleU_ = 100;
  float scaleV_ = 100;
  int teamColour_ = 0;

  int lastX_ = 0;
  int lastY_ = 0;
  int pressX_ = 0;
  int pressY_ = 0;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool rectangle_ = false;
  std::optional<UvCoordinatesEntry> dragStart_;
};

}  // namespace tarkel
