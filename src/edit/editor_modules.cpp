#include "edit/editor.h"

namespace tarkel {

void Editor::EnterVertexEditor() {
  if (Busy()) return;
  if (!HasModel() || currentModule_ == EditorModule::VertexEditor) return;
  StopPlayback();
  LeaveBoneEditing();
  currentModule_ = EditorModule::VertexEditor;
  // The vertex editor draws every geoset in its own colour, unposed.
  for (TGeoset& geoset : model_.Geosets) {
    geoset.Derived.CurrentColor = {1, 1, 1};
    geoset.Derived.CurrentAlpha = 1;
    geoset.Derived.SavedSelection.clear();
  }
  posed_.clear();
  selection_ = VertexSelection{};
  history_.Clear();
  SetTool(MouseTool::SelectVertices);
  Changed();
}

void Editor::EnterAnimationEditor() {
  if (Busy()) return;
  if (!HasModel() || currentModule_ == EditorModule::AnimationEditor) return;
  currentModule_ = EditorModule::AnimationEditor;
  currentTool_ = MouseTool::None;
  tools_.Disable();
  selection_ = VertexSelection{};
  history_.Clear();
  player_.Start(model_);
  PoseCurrentFrame();
}

}  // namespace tarkel
