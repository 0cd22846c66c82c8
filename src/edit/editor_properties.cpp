#include <utility>
#include <variant>

#include "edit/editor.h"

namespace tarkel {

std::optional<PropertyRefusal> Editor::SetProperty(const ModelEntryId& id, PropertyField field,
                                                   std::string_view text) {
  if (Busy()) return PropertyRefusal::Busy;
  PropertyEditResult result = tarkel::SetProperty(model_, id, field, text);
  if (!result.Step) return result.Refusal;
  // A nodes step restores the node bone editing works on too; this edit
  // leaves it as it was.
  if (auto* nodes = std::get_if<NodesStep>(&*result.Step)) nodes->SelectedNode = nodes_.Selected();
  Record(std::move(*result.Step));
  // The same refreshing as a step done again: the skeleton, its pose and
  // the fields follow the records.
  ShowHistoryStep();
  return std::nullopt;
}

}  // namespace tarkel
