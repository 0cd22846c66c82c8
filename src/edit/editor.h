#pragma once

// The editor without a window: the one door to the open model, the undo
// history and the parts that hold the editing state (WorkAreaView,
// VertexToolPanel, AnimationPlayer, NodeEditor), with the commands of the
// main window as methods. The window turns its events into these calls and
// shows what the const accessors and CommandStates() report, so everything
// here is driven by tests without a display. Every change to the model or
// the selection goes through a method here; each edit is one undo step, and
// nothing edits while a button is held or a node edit runs (Busy()).
//
// The methods are spread by concern over editor_*.cpp beside this file; the
// parts and the edits they call live in the subfolders (selection, geometry,
// clipboard, animation, texture_map, view, undo).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/pose_model.h"
#include "edit/animation/animation_player.h"
#include "edit/animation/bone_overlay.h"
#include "edit/animation/node_editor.h"
#include "edit/animation/node_solving.h"
#include "edit/animation/pose_clipboard.h"
#include "edit/animation/property_tracks.h"
#include "edit/animation/skeleton_nodes.h"
#include "edit/clipboard/clipboard.h"
#include "edit/command_states.h"
#include "edit/command_table.h"
#include "edit/key_map.h"
#include "edit/model_tree/property_edits.h"
#include "edit/nodes/node_edits.h"
#include "edit/selection/plane_travel.h"
#include "edit/selection/vertex_selection.h"
#include "edit/selection/vertex_tool_panel.h"
#include "edit/selection/vertex_tools.h"
#include "edit/undo/undo_history.h"
#include "edit/view/camera_matrices.h"
#include "edit/view/scene_objects.h"
#include "edit/view/view_camera.h"
#include "edit/view/view_input.h"
#include "edit/view/view_options.h"
#include "edit/view/work_area_view.h"
#include "effects/effects_simulation.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

enum class EditorModule { VertexEditor = 1, AnimationEditor = 2 };

struct OpenOutcome {
  bool Opened = false;               // the new model replaced the old one
  std::optional<FormatError> Error;  // the read failed; nothing changed
  std::vector<ReadNotice> Notices;   // what the reader wants the user to know
};

// The selection rectangle being dragged, in work-area pixels: from the
// press point to the pointer.
struct RubberBand {
  int PressX = 0;
  int PressY = 0;
  int X = 0;
  int Y = 0;
  bool operator==(const RubberBand&) const = default;
};

// What a pointer event changed, so that the window refreshes only that.
struct PointerOutcome {
  CameraChange Camera = CameraChange::None;
  bool Edited = false;      // the model or the selection changed: redraw, labels, fields
  bool RubberBand = false;  // the rectangle appeared, moved or went away
};

class Editor {
 public:
  // --- the model and who edits what ---
  const Model& GetModel() const { return model_; }
  bool HasModel() const { return modelGeneration_ > 0; }
  // Effects and other models made only of nodes have no geoset: the vertex
  // tools have nothing to act on while every other part works.
  bool HasGeoset() const { return currentGeoset_ > 0; }
  // The edited geoset; an empty one when the model has none.
  const TGeoset& CurrentGeosetRecord() const;
  EditorModule CurrentModule() const { return currentModule_; }
  MouseTool CurrentTool() const { return currentTool_; }
  // 1-based number of the edited geoset; 0 while no model is open or the
  // model has no geoset.
  int32_t CurrentGeoset() const { return currentGeoset_; }
  bool ModelModified() const { return history_.DataVersion() != savedVersion_; }
  const std::string& ModelPath() const { return modelPath_; }
  // Grows with every change of what the work area draws (model, selection,
  // current geoset, view options); views rebuild their caches when it moves.
  uint64_t Revision() const { return revision_; }
  // Grows with every model opened: views drop what they held for the old one.
  uint64_t ModelGeneration() const { return modelGeneration_; }

  // --- open and save (editor_file.cpp) ---
  // Reads the file; on success swaps the new model in and enters the
  // model-loaded state. A failed read, or a model without geosets, leaves
  // everything as it was.
  OpenOutcome Open(const std::string& path);
  // Writes the model to ModelPath (MDX for ".mdx", else MDL); on success the
  // model counts as saved in its present state.
  std::optional<FormatError> Save();
  // Makes `path` the model path, then saves there.
  std::optional<FormatError> SaveAs(const std::string& path);

  // --- geosets (editor.cpp) ---
  // The geoset number typed or picked in the geoset list. A number within
  // 1..count becomes current (selection and hidden lists emptied, one undo
  // step) and true is returned; anything else changes nothing.
  bool SwitchGeoset(std::string_view text);
  // "Show geosets": draw the other geosets, each as `visible` says (one
  // entry per geoset; missing entries leave a geoset as it is).
  void ShowGeosets(bool showOthers, const std::vector<bool>& visible);

  // --- selection (editor_selection.cpp) ---
  const VertexSelection& Selection() const { return selection_; }
  // Mean of the selected vertices, (0, 0, 0) with none selected.
  Vec3 SelectionCentre() const;
  // Every vertex of the current geoset, hidden ones too; only with the
  // selection tool.
  void SelectAll();
  // Replaces the selection (or adds to it) with 0-based vertex indices;
  // false, and nothing changed, when an index is outside the geoset.
  bool SelectVertices(const std::vector<int32_t>& vertices, bool add);
  // The rectangle ending: unhidden vertices whose rounded window position
  // lies inside, under the modifiers as a click applies them.
  void SelectInRectangle(int x0, int y0, int x1, int y1, PointerModifiers modifiers);
  // Hides the selected vertices and empties the selection.
  void Hide();
  // Shows every hidden vertex.
  void ShowAll();

  // --- vertex tools (editor_tools.cpp) ---
  // The tool buttons; the fields follow the tool.
  void SetTool(MouseTool tool);
  WorkPlane CurrentWorkPlane() const { return tools_.Plane(); }
  void SetWorkPlane(WorkPlane plane) { tools_.SetPlane(plane); }
  const ToolFields& Fields() const { return tools_.Fields(); }
  // Where the model's x, y and z axes point on screen in the current view.
  std::array<ScreenDirection, 3> AxisDirections() const;
  // The three fields left or confirmed: a typed centre with the move tool,
  // typed percentages with the scale tool. Text that is not a number gives
  // the fields their running values back; false when nothing moved.
  bool EnterToolFields(std::string_view x, std::string_view y, std::string_view z);
  // The tools as one step each, for scripts: shift by a vector, turn by
  // degrees about x, y and z in that order, scale by percentages; all about
  // the selection's centre. NothingDone when nothing is selected or nothing
  // moved; NotFinite, and nothing moved, when a result would leave the
  // float range.
  EditNotice MoveSelection(const Vec3& delta);
  EditNotice RotateSelection(const Vec3& degrees);
  EditNotice ScaleSelection(const Vec3& percent);
  // Moves the selected vertices onto their centre (two or more).
  bool Collapse();
  // Reflects the selected vertices through their centre in the working plane.
  bool Mirror();

  // --- geometry (editor_geometry.cpp); each is one undo step ---
  // Deletes the selected vertices and the triangles that use them; a geoset
  // left without vertices goes too (geoset 1 becomes current).
  EditNotice DeleteVertices();
  // Deletes the current geoset with every reference to it; false for the
  // only geoset.
  bool DeleteGeoset();
  // Merges the selected vertices into the last selected one, at their
  // centre (two or more).
  bool Weld();
  // Pulls the fully selected triangles out as a new surface joined by walls;
  // the new vertices become the selection.
  EditNotice Extrude();
  // A triangle of the first three selected vertices, in selection order.
  bool CreateTriangle();

  // --- clipboard and inserting (editor_clipboard.cpp) ---
  // Copies the selected vertices, their triangles and the geoset's material.
  bool Copy();
  // Adds the copy to the current geoset, 5 units off on each axis, selected.
  bool Paste();
  // A new geoset from the copy, with its own material and textures, bound
  // to the bones of the one selected vertex; it becomes current.
  bool PasteAsNewGeoset();
  // The meshes of a 3DS file as a new geoset bound like PasteAsNewGeoset;
  // an unreadable file changes nothing and is the error.
  std::optional<FormatError> InsertThreeDs(const std::string& path);

  // --- modules (editor_modules.cpp) ---
  // F1 and F3. Entering a module empties the undo history, whose steps
  // belong to the other editor; a module entered again while active does
  // nothing.
  void EnterVertexEditor();
  void EnterAnimationEditor();

  // --- animation editor (editor_animation.cpp) ---
  const AnimationState& Animation() const { return player_.State(); }
  // The model posed at the current frame, one list per geoset, while the
  // animation editor is active (empty otherwise). The model keeps its rest
  // pose: saving, undo and the vertex editor never see these.
  const PosedVertices& Posed() const { return posed_; }
  // The particles and ribbons at the current frame while a sequence is shown
  // in the animation editor; nothing otherwise (no sequence, no emitters).
  const EffectsSimulation* Effects() const;
  // A frame within the timeline's range becomes current; false otherwise.
  bool SetFrame(int32_t frame);
  // The frame field ("ed_fnum"): a number within the range.
  bool EnterFrameText(std::string_view text);
  // A click on the timeline beside the cursor: to the nearest key frame
  // before it (or after it), or the range's end.
  void StepToKey(bool forward);
  // -1 the whole timeline, else a 0-based sequence: the range follows it and
  // the frame is kept within it.
  bool ChooseSequence(int32_t index);
  // Playback on the window's timer: real time, or a fixed number of frames
  // per drawn frame with "МКИ"; it always wraps around.
  void StartPlayback(int64_t nowMs);
  void PlaybackTick(int64_t nowMs);
  void StopPlayback();
  void SetFixedStep(bool on);
  // The step field ("ed_FPS"): 1 … 100 frames; an accepted value stops
  // playback. False, and the step kept, otherwise.
  bool EnterFrameStep(std::string_view text);

  // Sequence edits act on the chosen sequence; each is one undo step.
  bool RenameSequence(std::string_view name);
  // "ed_minframe": 0 ≤ start < the stored end, within the whole timeline.
  bool EnterIntervalStart(std::string_view text);
  // "ed_maxframe": the range's start < end < 3600001.
  bool EnterIntervalEnd(std::string_view text);
  bool SetNonLooping(bool on);
  // Whole values as the window's fields give them; nothing switches the
  // value off (stored as 0). A file's fractions are kept until changed.
  bool SetRarity(std::optional<int32_t> rarity);
  bool SetMoveSpeed(std::optional<int32_t> speed);
  // "ed_MoveSpeed": 0 … 700.
  bool EnterMoveSpeed(std::string_view text);
  // "New" after every sequence with a gap of 100 frames, 1000 frames long
  // (or as given), chosen at once; it shares no frame with another.
  bool CreateSequence();
  bool CreateSequence(std::string name, int32_t start, int32_t end);
  // False when it is the model's last sequence, which stays.
  bool DeleteSequence();

  // --- bone editing (editor_bones.cpp) ---
  // "Редактировать" and "Список анимаций" in the animation editor. Both
  // empty the selection and the undo history, as entering a module does.
  bool BoneEditing() const { return view_.BoneEditMode; }
  void EnterBoneEditing();
  void LeaveBoneEditing();
  const std::optional<NodeRef>& SelectedNode() const { return nodes_.Selected(); }
  // A node picked from the list or in the work area: one undo step; the
  // current geoset's vertices bound to it become the selection.
  bool SelectNode(NodeRef node);
  // The first bone, else helper, of exactly that name.
  bool SelectNodeNamed(std::string_view name);
  // The node runs on a global sequence: it is shown but not edited here.
  bool SelectedNodeIsGlobal() const;
  WorkPlane BonePlane() const { return nodes_.Plane(); }
  void SetBonePlane(WorkPlane plane) { nodes_.SetPlane(plane); }
  // "ed_bonex", "ed_boney", "ed_bonez".
  const ToolFields& BoneFields() const { return nodes_.Fields(); }
  // A typed coordinate (move tool) or angle (rotate tool; the field picks
  // the axis) for axis 0, 1 or 2; refused text puts the field back.
  EditNotice EnterBoneField(int axis, std::string_view text);
  // The tools as one step each, for scripts: the node's pivot shifted by a
  // world vector, or turned about the world x, y and z axes in that order.
  EditNotice MoveNode(const Vec3& delta);
  EditNotice RotateNode(const Vec3& degrees);
  std::optional<BoneOverlay> Overlay() const;
  // The bones, then helpers, that move the selected vertices.
  std::vector<std::string> InfluencingNodes() const;

  // --- keyframes, binding, visibility (editor_keyframes.cpp) ---
  // "Очистить": every key of the shown range from the sequence-time tracks.
  bool ClearKeys();
  // The other sequences whose interval shares a frame with the range
  // "Очистить" clears: their keys there go too, so the question names them.
  std::vector<std::string> SequencesSharingClearedRange() const;
  // Animation copy and paste: the skeleton's pose at the current frame,
  // written as keys at another.
  bool CopyPose();
  bool PastePose();
  bool HasCopiedPose() const { return !poseClipboard_.empty(); }
  // Binds the selected vertices to the selected node, or unbinds them.
  EditNotice Attach();
  EditNotice Detach();
  // The "Невидимость" box for the current geoset at the current frame;
  // nothing when the box is not offered.
  std::optional<bool> GeosetInvisible() const;
  bool SetGeosetInvisible(bool invisible);

  // --- node commands (editor_nodes.cpp); each is one undo step ---
  // Nodes of every kind, for the node tree and scripts; see node_edits.h for
  // what each does and refuses. A new node's pivot is the selection's
  // centre, or the origin with nothing selected. Deleting the highlighted
  // node highlights its parent.
  NodeEditResult CreateNode(NodeKind kind, std::string name, std::optional<NodeHandle> parent);
  NodeEditResult DeleteNode(NodeHandle node);
  NodeEditResult RenameNode(NodeHandle node, std::string name);
  NodeEditResult ReparentNode(NodeHandle node, std::optional<NodeHandle> parent);
  NodeEditResult DuplicateNode(NodeHandle node);

  // --- properties of nodes and cameras (editor_properties.cpp) ---
  // One field of the entry set from text as one undo step; see
  // property_edits.h for how each field reads it. Nothing when it was set or
  // already had that value; else why nothing changed.
  std::optional<PropertyRefusal> SetProperty(const ModelEntryId& id, PropertyField field,
                                             std::string_view text);

  // --- key editor (editor_track_keys.cpp); each is one undo step ---
  // The keys of a node's or camera's property; see property_tracks.h for
  // what each does and refuses. A track made by MakePropertyAnimated has
  // its one key at the current frame.
  std::optional<TrackRefusal> SetPropertyKey(const ModelEntryId& entry, PropertyField field,
                                             int32_t frame, const KeyInput& input);
  std::optional<TrackRefusal> DeletePropertyKeys(const ModelEntryId& entry, PropertyField field,
                                                 std::span<const int32_t> frames);
  std::optional<TrackRefusal> MovePropertyKey(const ModelEntryId& entry, PropertyField field,
                                              int32_t from, int32_t to);
  std::optional<TrackRefusal> SetPropertyInterpolation(const ModelEntryId& entry,
                                                       PropertyField field,
                                                       InterpolationType interpolation);
  // `globalSequence` 0-based, -1 for sequence time.
  std::optional<TrackRefusal> SetPropertyGlobalSequence(const ModelEntryId& entry,
                                                        PropertyField field,
                                                        int32_t globalSequence);
  std::optional<TrackRefusal> MakePropertyStatic(const ModelEntryId& entry, PropertyField field,
                                                 std::span<const float> value);
  std::optional<TrackRefusal> MakePropertyAnimated(const ModelEntryId& entry, PropertyField field);
  // A stamp dragged on the timeline from `from` to `to`.
  std::optional<TrackRefusal> MoveEntryKeys(const ModelEntryId& entry, int32_t from, int32_t to);

  // --- texture coordinates and paths (editor_texture_map.cpp) ---
  // The current geoset's texture coordinates as a session of the texture-map
  // editor left them, as one step; false when they did not change.
  bool ApplyTextureMapSession(std::vector<Vec2> texCoords);
  // Texture `index` (0-based) gets the path `image` as one step; false when
  // there is no such texture or the path is the same.
  bool RenameTexture(int32_t index, std::string image);

  // --- the model checker's fixes (editor_check.cpp) ---
  // The fix of rule `ruleId` (check/check_fixes.h) as one step; NothingDone
  // when the rule has no fix or the model gives it nothing to mend.
  EditNotice ApplyCheckFix(std::string_view ruleId);

  // --- undo (editor_undo.cpp) ---
  bool Undo();
  bool Redo();
  const UndoHistory& History() const { return history_; }
  void SetUndoLimits(UndoLimits limits) { history_.SetLimits(limits); }

  // --- view (editor_view.cpp; the camera part in WorkAreaView) ---
  const ViewCamera& Camera() const { return workArea_.Camera(); }
  const ViewOptions& View() const { return view_; }
  void SetViewMode(ViewMode mode);
  // One of the on/off options of the "view" menu (grids, axis highlight).
  void SetViewToggle(bool ViewOptions::*option, bool on);
  void SetTeamColor(int index);
  void SetLighting(bool on);
  // The model's attachments, lights, cameras, collision shapes, event
  // objects and emitters of the kinds the view shows, posed at the frame in
  // the animation editor.
  std::vector<SceneObject> SceneObjects() const;
  // The node chosen in the model's tree, which the views highlight (bones
  // and helpers in bone editing are the overlay's); nothing when none is or
  // the handle names no node of the model as it stands.
  std::optional<NodeHandle> HighlightedNode() const;
  void HighlightNode(std::optional<NodeHandle> node) { highlightedNode_ = node; }
  // The one of them a pointer resting at (x, y) in the work area names.
  std::optional<SceneObject> ObjectAt(int x, int y) const;
  ViewTool CurrentViewTool() const { return workArea_.Tool(); }
  void SetViewTool(ViewTool tool) { workArea_.SetTool(tool); }
  void ApplyPreset(ViewPreset preset) {
    workArea_.ApplyPreset(preset, model_);
    FollowCamera();
  }
  void FitModel() { workArea_.Fit(model_); }
  void LookFrom(float yaw, float pitch) {
    workArea_.LookFrom(yaw, pitch, model_);
    FollowCamera();
  }
  bool EnterCameraField(CameraField field, std::string_view text) {
    const bool entered = workArea_.EnterField(field, text);
    FollowCamera();
    return entered;
  }
  std::optional<int> CameraFieldValue(CameraField field) const {
    return workArea_.FieldValue(field);
  }
  // The work area's size in pixels; picking and the tools work in it.
  void SetViewportSize(int width, int height) { workArea_.SetViewportSize(width, height, model_); }
  Viewport GetViewport() const { return workArea_.GetViewport(); }
  ViewMatrices Matrices() const { return workArea_.Matrices(); }
  ScreenProjector Projector() const { return workArea_.Projector(); }

  // --- pointer in the work area (editor_pointer.cpp) ---
  const ViewDrag& Drag() const { return workArea_.Drag(); }
  PointerOutcome MousePress(MouseButton button, int x, int y, PointerModifiers modifiers);
  PointerOutcome MouseMove(int x, int y, PointerModifiers modifiers);
  PointerOutcome MouseRelease(MouseButton button, int x, int y, PointerModifiers modifiers);
  // A wheel turn in 120-units-a-notch (see WheelZoom).
  void Wheel(int angle);
  std::optional<tarkel::RubberBand> RubberBandRect() const { return rubberBand_; }

  // --- keys (editor_keys.cpp) ---
  // The command a key press asks for, given what is enabled now; a key held
  // down acts once until any key is released.
  std::optional<CommandId> KeyDown(ShortcutKey key, KeyModifiers modifiers);
  void KeyUp() { keyLatch_ = false; }

  // --- command states (command_states.cpp) ---
  tarkel::CommandStates CommandStates() const;

 private:
  void EnterModelLoadedState();
  // Pushes the step of an edit and marks what the views must redraw.
  void Record(UndoStep step);
  void Changed() { ++revision_; }
  // Records the step of a command (when it did something) and shows its
  // result; false when there was no step.
  bool Apply(std::optional<UndoStep> step);
  // Records the step of a vertex-tool edit, if any; its notice.
  EditNotice Apply(ToolEdit edit);
  // "Экран" as the model plane that faces the viewer; others as they are.
  WorkPlane ModelPlane(WorkPlane plane) const;
  UndoTarget Target();
  // Makes `next` the selection as one step, unless it is the same.
  void ChangeSelection(VertexSelection next);
  // The fields as the current tool shows them after any step.
  void ShowToolFields();
  // The selection's centre; none with nothing selected.
  std::optional<Vec3> ShownCentre() const;
  // After a step was taken back or done again.
  void ShowHistoryStep();
  // A button is down in the work area: a drag owns the positions it began
  // from, so undo and redo wait.
  bool ButtonHeld() const { return workArea_.ButtonHeld(); }
  // Nothing else changes the model, the selection or the frame while a
  // button is held or a node edit runs: they own what they began from.
  bool Busy() const { return ButtonHeld() || nodes_.Editing(); }
  void ClickSelect(int x, int y, PointerModifiers modifiers);
  // The current geoset's vertices where the work area draws them: posed in
  // the animation editor.
  std::span<const Vec3> DrawnPositions() const;
  // editor_nodes.cpp: records a node command's step, if any, holding the
  // node bone editing had chosen before it.
  NodeEditResult RecordNodeEdit(NodeEditResult result, std::optional<NodeRef> chosenBefore);
  // editor_track_keys.cpp: records a key edit's step, if any; its refusal.
  std::optional<TrackRefusal> RecordTrackEdit(TrackEditResult result);
  // editor_bones.cpp
  void SetBoneTool(MouseTool tool);
  // The parent, descendants, bound vertices and fields after the selected
  // node or the pose changed.
  void RefreshNodeState();
  void ShowNodePosition();
  // Starts a move or turn of the selected node; with `keepBefore` the
  // tracks recorded by the edit already begun stay its undo state.
  EditNotice BeginNodeEdit(bool rotation, bool keepBefore = false);
  // The frame node edits write at, in the range shown.
  NodeEditFrame EditedFrame() const;
  // A turn about the axis of field `axis`, begun (or carried on) as an edit.
  EditNotice TurnAboutField(int axis, float degrees, bool keepBefore);
  EditNotice TurnNode(float degrees);
  EditNotice PutNode(const Vec3& position);
  // Records the edit's step; false when it wrote nothing, and then puts
  // back what beginning it changed (a created or prepared track).
  bool EndNodeEdit();
  void DragNode(int lastX, int lastY, int x, int y, bool shiftHeld);
  void PickNode(int x, int y);
  // Records an animation edit begun with `before` and shows its keys.
  bool RecordTracks(TracksStep before);
  // Records an animation edit's step, if any, and shows its keys.
  bool RecordAnimationEdit(std::optional<UndoStep> step);
  // editor_animation.cpp
  // Poses the frame shown, billboarded nodes facing the camera.
  void PoseCurrentFrame();
  // After the camera moved: a posed frame whose billboarded nodes faced
  // another way is posed again.
  void FollowCamera();
  // Brings the particles and ribbons to the frame; after an edit they are
  // simulated anew from the sequence start.
  void SimulateEffects(int32_t frame, const AnimationInterval& interval);
  // A sequence is shown in the animation editor and the model has emitters.
  bool ShowsEffects() const;
  // After sequences changed: the chosen one, the range, the frame and the
  // key frames follow.
  void RefreshTimeline();
  // Records a sequence edit's step, if any, and the timeline follows.
  bool RecordSequenceEdit(std::optional<UndoStep> step);
  // The chosen sequence when sequences may be edited now; -1 otherwise.
  int32_t EditableSequence() const;

  Model model_;
  EditorModule currentModule_ = EditorModule::VertexEditor;
  MouseTool currentTool_ = MouseTool::SelectVertices;
  int32_t currentGeoset_ = 0;
  std::string modelPath_;
  bool keyLatch_ = false;
  uint64_t revision_ = 0;
  uint64_t modelGeneration_ = 0;

  VertexSelection selection_;
  UndoHistory history_;
  uint64_t savedVersion_ = 0;

  VertexToolPanel tools_;
  Clipboard clipboard_;

  AnimationPlayer player_;
  NodeEditor nodes_;
  PoseClipboard poseClipboard_;
  PosedVertices posed_;
  ViewBasis posedViewer_;  // the camera's axes posed_ was posed for
  EffectsSimulation effects_;
  uint64_t effectsData_ = 0;  // the model data (History().DataVersion()) simulated
  std::optional<tarkel::RubberBand> rubberBand_;

  WorkAreaView workArea_;
  ViewOptions view_;
  std::optional<NodeHandle> highlightedNode_;
};

// The path an opened model is saved to: the file itself, except for an
// imported model, which is saved as MDX beside it ("unit.m2" → "unit.mdx").
std::string ModelPathAfterOpening(const std::string& path);

// Whether the file exists and can be opened for reading: the open command
// checks this before it asks anything.
bool FileCanBeOpened(const std::string& path);

}  // namespace tarkel
