#include "edit/editor.h"

namespace tarkel {

tarkel::CommandStates Editor::CommandStates() const {
  tarkel::CommandStates states;
  const bool vertexEditor = currentModule_ == EditorModule::VertexEditor;
  states.Open = vertexEditor;
  // Select-all is a command of the selection tool; with no model it finds
  // nothing to select.
  states.SelectAll = (vertexEditor || BoneEditing()) && currentTool_ == MouseTool::SelectVertices;
  if (!HasModel()) return states;

  const TGeoset& geoset = CurrentGeosetRecord();
  const auto selected = static_cast<int32_t>(selection_.SelectedVertices.size());
  states.VertexCount = static_cast<int32_t>(geoset.Vertices.size());
  states.SelectedCount = selected;
  states.HiddenCount = static_cast<int32_t>(selection_.HiddenVertices.size());

  states.Save = true;
  states.EditMenu = true;
  states.ViewMenu = true;
  states.ModulesMenu = true;
  states.ViewTools = true;
  states.SelectTool = vertexEditor && HasGeoset();
  states.SelectAll = states.SelectAll && HasGeoset();
  states.Undo = history_.CanUndo();
  states.Redo = history_.CanRedo();

  const bool any = selected > 0;
  states.Copy = any;
  states.TextureEditor = vertexEditor && any;
  states.DeleteVertices = any;
  states.Hide = any;
  states.MoveVertices = any;
  states.RotateVertices = any;
  states.ScaleVertices = any;
  states.Mirror = any;
  // The copy stays on the clipboard, pasted as often as wanted; a pasted
  // geoset and a 3DS mesh are bound to the bones of one selected vertex.
  states.Paste = vertexEditor && HasGeoset() && !clipboard_.Empty();
  states.SpecialPaste = selected == 1 && CanPasteAsNewGeoset(clipboard_);
  states.InsertFromFile = selected == 1;
  states.Collapse = selected > 1;
  states.Weld = selected > 1;
  states.Extrude = selected > 2;
  states.Triangle = selected == 3;
  states.ShowAll = states.HiddenCount > 0;

  const bool animation = currentModule_ == EditorModule::AnimationEditor;
  const bool bones = animation && BoneEditing();
  // The sequence list copies and pastes poses; bone editing neither.
  if (animation) {
    states.Copy = !bones;
    states.Paste = !bones && HasCopiedPose();
  }
  states.EditBones = animation && !bones;
  states.ClearKeys = animation;
  states.BoneTools = bones;
  states.NodeTools = bones && nodes_.Selected().has_value();
  states.NodeEditTools = states.NodeTools && !SelectedNodeIsGlobal();
  states.Attach = states.NodeTools && any;
  states.CreateNode = true;
  states.ChosenNode = HighlightedNode().has_value();
  if (Busy()) {
    // A held button owns what its drag began from: until it is released
    // only the camera and the menus that show things stay.
    tarkel::CommandStates held;
    held.EditMenu = states.EditMenu;
    held.ViewMenu = states.ViewMenu;
    held.ModulesMenu = states.ModulesMenu;
    held.ViewTools = states.ViewTools;
    held.VertexCount = states.VertexCount;
    held.SelectedCount = states.SelectedCount;
    held.HiddenCount = states.HiddenCount;
    return held;
  }
  return states;
}

}  // namespace tarkel
