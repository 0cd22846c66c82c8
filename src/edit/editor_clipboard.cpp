#include "edit/clipboard/insert_three_ds.h"
#include "edit/editor.h"

namespace tarkel {

bool Editor::Copy() {
  if (!HasGeoset() || selection_.SelectedVertices.empty()) return false;
  clipboard_ = CopySelection(model_, currentGeoset_ - 1, selection_);
  // Copying changes no model, but what is enabled follows the clipboard.
  Changed();
  return true;
}

bool Editor::Paste() {
  if (Busy()) return false;
  return HasGeoset() && Apply(tarkel::Paste(model_, currentGeoset_ - 1, selection_, clipboard_));
}

bool Editor::PasteAsNewGeoset() {
  if (Busy()) return false;
  return HasGeoset() &&
         Apply(tarkel::PasteAsNewGeoset(model_, currentGeoset_, selection_, clipboard_));
}

std::optional<FormatError> Editor::InsertThreeDs(const std::string& path) {
  if (Busy()) return std::nullopt;
  if (!HasGeoset()) return std::nullopt;
  Expected<std::optional<UndoStep>> inserted =
      tarkel::InsertThreeDs(model_, currentGeoset_, selection_, path);
  if (!inserted) return inserted.error();
  Apply(std::move(*inserted));
  return std::nullopt;
}

}  // namespace tarkel
