#pragma once

// Bone editing in the animation editor: the node chosen, its parent and the
// nodes below it, the working plane and fields of the bone tools, and a move
// or turn of the node being made, written as keys at the frame. Posing the
// model is the editor's: a node edit asks for it through `pose` whenever it
// needs the pose of the keys it wrote.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "anim/quaternion.h"
#include "anim/track_evaluation.h"
#include "edit/animation/bone_overlay.h"
#include "edit/animation/node_solving.h"
#include "edit/animation/skeleton_nodes.h"
#include "edit/edit_notice.h"
#include "edit/selection/mouse_tool.h"
#include "edit/selection/vertex_tool_panel.h"
#include "edit/selection/vertex_tools.h"
#include "edit/undo/undo_steps.h"
#include "edit/view/camera_matrices.h"
#include "model/model.h"

namespace tarkel {

// Where a node edit writes: the frame and the interval its tracks are read in.
struct NodeEditFrame {
  int32_t Frame = 0;
  AnimationInterval Interval;
};

using PoseModelNow = std::function<void()>;

class NodeEditor {
 public:
  const std::optional<NodeRef>& Selected() const { return selected_; }
  // Undo and redo swap the chosen node with their steps.
  std::optional<NodeRef>& SelectedForUndo() { return selected_; }
  void Select(std::optional<NodeRef> node) { selected_ = node; }
  WorkPlane Plane() const { return plane_; }
  void SetPlane(WorkPlane plane) { plane_ = plane; }
  const ToolFields& Fields() const { return fields_; }
  bool Editing() const { return edit_.Active; }
  bool Rotating() const { return edit_.Rotation; }
  float Angle() const { return edit_.Angle; }
  const Vec3& Position() const { return edit_.Position; }

  // A model opened or bone editing entered or left: nothing chosen.
  void Clear();
  // The chosen node runs on a global sequence: shown, not edited.
  bool SelectedIsGlobal(const Model& model) const;
  bool SelectedEditable(const Model& model) const { return selected_ && !SelectedIsGlobal(model); }
  // After the chosen node or the model changed: its parent, the nodes below
  // it and the vertices bound to them (each geoset's saved selection).
  void Follow(Model& model);
  // The chosen node's posed position in the fields, for the tools that show it.
  void ShowPosition(const Model& model, MouseTool tool);
  // A tool button; false when the chosen node cannot take that tool.
  bool Choose(MouseTool tool, const Model& model);
  void DisableFields() { fields_.Enabled = false; }
  // A refused typed value puts the field back: no turn, or the chosen
  // node's posed coordinate.
  void ShowText(std::size_t field, std::string text) { fields_.Texts[field] = std::move(text); }
  void ShowPoseCoordinate(const Model& model, std::size_t field);

  // Starts a move or turn of the chosen node; with `keepBefore` the tracks
  // recorded by the edit already begun stay its undo state.
  EditNotice Begin(Model& model, const NodeEditFrame& at, bool rotation, bool keepBefore,
                   const PoseModelNow& pose);
  // The turn in the working plane ("Экран": about the line of sight).
  EditNotice Turn(Model& model, const NodeEditFrame& at, float degrees,
                  const ScreenProjector& projector, const PoseModelNow& pose);
  // The pivot put at a world position.
  EditNotice Put(Model& model, const NodeEditFrame& at, const Vec3& position,
                 const PoseModelNow& pose);
  // The tracks as they were when the edit began, to record, when it wrote a
  // key; otherwise what beginning changed (a created or prepared track) is
  // put back and nothing is returned.
  std::optional<TracksStep> End(Model& model);
  // A turn that failed part-way leaves nothing to record.
  void DropWrites() { edit_.Wrote = false; }

  BoneOverlay Overlay(const Model& model) const;

 private:
  // A move or turn being made: the tracks as they were, the track written
  // and what the key is solved from.
  struct Edit {
    bool Active = false;
    bool Rotation = false;
    TracksStep Before;
    int32_t Track = -1;
    Quaternion StartRotation = kIdentityRotation;
    Quaternion PoseRotation = kIdentityRotation;
    MoveFrame Parent;
    Vec3 Pivot;
    Vec3 Position;  // the world position the pivot is put at
    float Angle = 0;
    bool Wrote = false;  // a key was written: the edit has something to record
  };

  std::optional<NodeRef> selected_;
  std::optional<NodeRef> parent_;
  std::vector<NodeRef> descendants_;
  WorkPlane plane_ = WorkPlane::Screen;
  ToolFields fields_;
  Edit edit_;
};

}  // namespace tarkel
