#include "edit/editor.h"

#include <cmath>

#include "edit/number_text.h"

namespace tarkel {

void Editor::EnterModelLoadedState() {
  for (TGeoset& geoset : model_.Geosets) {
    geoset.Derived.CurrentColor = {1, 1, 1};
    geoset.Derived.CurrentAlpha = 1;
  }
  selection_.Clear();
  history_.Clear();
  savedVersion_ = history_.DataVersion();
  currentGeoset_ = model_.Geosets.empty() ? 0 : 1;
  currentTool_ = MouseTool::SelectVertices;
  workArea_.Open(model_);
  view_.Mode = ViewMode::Wireframe;
  rubberBand_.reset();
  tools_.Clear();
  // The copy survives opening another model, but the node ids its vertices
  // were bound to belong to the old one: pasted vertices go to the first
  // group of their new geoset.
  clipboard_.VertexNodes.clear();
  player_ = AnimationPlayer{};
  posed_.clear();
  effects_.Restart();
  view_.BoneEditMode = false;
  nodes_.Clear();
  highlightedNode_.reset();
  // Copied keys name tracks of the old model.
  poseClipboard_.clear();
  ++modelGeneration_;
  Changed();
  // A model opened in the animation editor is shown there at once.
  if (currentModule_ == EditorModule::AnimationEditor) {
    currentModule_ = EditorModule::VertexEditor;
    EnterAnimationEditor();
  }
}

const TGeoset& Editor::CurrentGeosetRecord() const {
  // A model without geosets reads as one empty geoset: nothing to select,
  // count or move.
  static const TGeoset kNoGeoset;
  if (!HasGeoset()) return kNoGeoset;
  return model_.Geosets[static_cast<std::size_t>(currentGeoset_ - 1)];
}

UndoTarget Editor::Target() {
  return {model_, currentGeoset_, selection_, nodes_.SelectedForUndo()};
}

void Editor::Record(UndoStep step) {
  history_.Push(std::move(step));
  Changed();
}

bool Editor::SwitchGeoset(std::string_view text) {
  if (Busy()) return false;
  if (!HasModel()) return false;
  const std::optional<float> typed = ParseNumberText(text);
  if (!typed) return false;
  const double number = std::nearbyint(static_cast<double>(*typed));
  if (number < 1 || number > static_cast<double>(model_.Geosets.size())) return false;
  const auto chosen = static_cast<int32_t>(number);
  if (chosen == currentGeoset_ && selection_ == VertexSelection{}) return true;
  Record(GeosetSwitchStep{currentGeoset_, selection_});
  currentGeoset_ = chosen;
  selection_.Clear();
  // In bone editing the vertices bound to the chosen node are selected.
  if (BoneEditing()) selection_.SelectedVertices = CurrentGeosetRecord().Derived.SavedSelection;
  ShowToolFields();
  return true;
}

void Editor::ShowGeosets(bool showOthers, const std::vector<bool>& visible) {
  view_.ShowOtherGeosets = showOthers;
  for (std::size_t i = 0; i < visible.size() && i < model_.Geosets.size(); ++i) {
    model_.Geosets[i].Derived.GeosetVisible = visible[i];
  }
  Changed();
}

}  // namespace tarkel
