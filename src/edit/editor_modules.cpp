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
  fields_.Enabled = false;
  selection_ = VertexSelection{};
  history_.Clear();
  animation_ = AnimationState{};
  int32_t wholeEnd = 0;
  for (const TSequence& sequence : model_.Sequences) {
    wholeEnd =
        std::max(wholeEnd, NormalisedRange(sequence.IntervalStart, sequence.IntervalEnd).End);
  }
  animation_.WholeEnd = wholeEnd;
  animation_.Range = NormalisedRange(0, wholeEnd);
  animation_.Stamps = KeyFrames(model_);
  PoseCurrentFrame();
}

}  // namespace tarkel
