#include "edit/editor.h"

namespace tarkel {

bool Editor::Undo() {
  if (ButtonHeld() || !history_.Undo(Target())) return false;
  ShowHistoryStep();
  return true;
}

bool Editor::Redo() {
  if (ButtonHeld() || !history_.Redo(Target())) return false;
  ShowHistoryStep();
  return true;
}

void Editor::ShowHistoryStep() {
  Changed();
  if (currentModule_ == EditorModule::AnimationEditor) {
    RefreshTimeline();
    if (BoneEditing()) RefreshNodeState();
    return;
  }
  ShowToolFields();
  // With nothing selected the vertex tools have nothing to act on.
  if (selection_.SelectedVertices.empty()) SetTool(MouseTool::SelectVertices);
}

}  // namespace tarkel
