/*
 * Edits of the model's sequences, each handing back an undo step that holds the sequences and
 * every geoset's Anims as they stood before the change. The single-field setters go through
 * SetMember, which compares first and takes a snapshot only when the value differs, so writing the
 * value already held yields no step. AppendSequence and DeleteSequence always take a snapshot.
 * They then keep each geoset's Anims in line with the sequence list, growing or shrinking only
 * those geosets whose Anims count equals the sequence count.
 */
#include "edit/animation/sequence_edits.h"

#include <utility>

namespace tarkel {

namespace {

// One member of a sequence set to `value`, as a step; nothing when it holds
// that value already.
template <class Value>
std::optional<UndoStep> SetMember(Model& model, int32_t index, Value TSequence::*member,
                                  Value value) {
  // Indexing is unchecked, so `index` must name an existing sequence.
  TSequence& sequence = model.Sequences[static_cast<std::size_t>(index)];
  if (sequence.*member == value) return std::nullopt;
  // The snapshot is taken before the write so the step restores the old value.
  SequencesStep before = SequencesBefore(model);
  sequence.*member = std::move(value);
  return before;
}

}  // namespace

SequencesStep SequencesBefore(const Model& model) {
  // The sequences are copied whole, then one Anims list per geoset is added in model order, so a
  // restore can pair them with geosets by position.
  SequencesStep before{model.Sequences, {}};
  before.GeosetAnims.reserve(model.Geosets.size());
  for (const TGeoset& geoset : model.Geosets) before.GeosetAnims.push_back(geoset.Anims);
  return before;
}

std::optional<UndoStep> RenameSequence(Model& model, int32_t index, std::string_view name) {
  return SetMember(model, index, &TSequence::Name, std::string(name));
}

std::optional<UndoStep> SetSequenceStart(Model& model, int32_t index, int32_t start) {
  return SetMember(model, index, &TSequence::IntervalStart, start);
}

std::optional<UndoStep> SetSequenceEnd(Model& model, int32_t index, int32_t end) {
  return SetMember(model, index, &TSequence::IntervalEnd, end);
}

std::optional<UndoStep> SetSequenceNonLooping(Model& model, int32_t index, bool on) {
  return SetMember(model, index, &TSequence::NonLooping, on);
}

std::optional<UndoStep> SetSequenceNumber(Model& model, int32_t index, float TSequence::*field,
                                          float value) {
  return SetMember(model, index, field, value);
}

UndoStep AppendSequence(Model& model, std::string name, int32_t start, int32_t end) {
  SequencesStep before = SequencesBefore(model);
  const std::size_t count = model.Sequences.size();
  for (TGeoset& geoset : model.Geosets) {
    // Only a geoset whose Anims count matches the sequence count before the append gets a new
    // entry, its own Extent; with 3 sequences, a geoset holding 3 Anims grows to 4 while one
    // holding 0 stays at 0.
    if (geoset.Anims.size() == count) geoset.Anims.push_back(geoset.Extent);
  }
  TSequence sequence;
  sequence.Name = std::move(name);
  sequence.IntervalStart = start;
  sequence.IntervalEnd = end;
  sequence.Extent = model.ModelExtent;
  model.Sequences.push_back(std::move(sequence));
  return before;
}

UndoStep DeleteSequence(Model& model, int32_t index) {
  SequencesStep before = SequencesBefore(model);
  const std::size_t count = model.Sequences.size();
  // `index` is unchecked here too and must name an existing sequence.
  const auto at = static_cast<std::ptrdiff_t>(index);
  for (TGeoset& geoset : model.Geosets) {
    // Same matching test as appending: with 4 sequences, a geoset holding 4 Anims loses the one at
    // `index`, so later extents shift down with their sequences.
    if (geoset.Anims.size() == count) geoset.Anims.erase(geoset.Anims.begin() + at);
  }
  model.Sequences.erase(model.Sequences.begin() + at);
  return before;
}

}  // namespace tarkel
