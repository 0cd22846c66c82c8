#pragma once

// Edits of the model's sequences, each returning the step that takes it
// back (the sequences with every geoset's per-sequence extents, which stay
// in step with them); nothing when the edit changed nothing. The rules of
// the fields that ask for them are the editor's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

// The sequences and every geoset's per-sequence extents as they are: the
// step of an edit about to change them.
SequencesStep SequencesBefore(const Model& model);

// `index` is 0-based and names an existing sequence.
std::optional<UndoStep> RenameSequence(Model& model, int32_t index, std::string_view name);
std::optional<UndoStep> SetSequenceStart(Model& model, int32_t index, int32_t start);
std::optional<UndoStep> SetSequenceEnd(Model& model, int32_t index, int32_t end);
std::optional<UndoStep> SetSequenceNonLooping(Model& model, int32_t index, bool on);
// Rarity or move speed.
std::optional<UndoStep> SetSequenceNumber(Model& model, int32_t index, float TSequence::*field,
                                          float value);
// A sequence appended, with the model's extent; geosets that keep one extent
// per sequence get their own extent for it.
UndoStep AppendSequence(Model& model, std::string name, int32_t start, int32_t end);
// Later sequences keep their own extents.
UndoStep DeleteSequence(Model& model, int32_t index);

}  // namespace tarkel
