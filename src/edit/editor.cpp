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
  currentGeoset_ = 1;
  currentTool_ = MouseTool::SelectVertices;
  viewTool_ = ViewTool::Work;
  camera_ = DefaultCamera;
  drag_ = ViewDrag{};
  modelModified_ = false;
}

bool Editor::SwitchGeoset(std::string_view text) {
  if (!HasModel()) return false;
  const std::optional<float> typed = ParseNumberText(text);
  if (!typed) return false;
  const double number = std::nearbyint(static_cast<double>(*typed));
  if (number < 1 || number > static_cast<double>(model_.Geosets.size())) return false;
  currentGeoset_ = static_cast<int32_t>(number);
  selection_.Clear();
  return true;
}

void Editor::ShowGeosets(bool showOthers, const std::vector<bool>& visible) {
  view_.ShowOtherGeosets = showOthers;
  for (std::size_t i = 0; i < visible.size() && i < model_.Geosets.size(); ++i) {
    model_.Geosets[i].Derived.GeosetVisible = visible[i];
  }
}

}  // namespace tarkel
