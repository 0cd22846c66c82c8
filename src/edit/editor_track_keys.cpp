#include "edit/editor.h"

namespace tarkel {

std::optional<TrackRefusal> Editor::RecordTrackEdit(TrackEditResult result) {
  if (result.Step) {
    Record(std::move(*result.Step));
    // The same refreshing as a step done again: the timeline's stamps, the
    // pose and the chosen node's fields follow the keys.
    ShowHistoryStep();
  }
  return result.Refusal;
}

std::optional<TrackRefusal> Editor::SetPropertyKey(const ModelEntryId& entry, PropertyField field,
                                                   int32_t frame, const KeyInput& input) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::SetPropertyKey(model_, entry, field, frame, input));
}

std::optional<TrackRefusal> Editor::DeletePropertyKeys(const ModelEntryId& entry,
                                                       PropertyField field,
                                                       std::span<const int32_t> frames) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::DeletePropertyKeys(model_, entry, field, frames));
}

std::optional<TrackRefusal> Editor::MovePropertyKey(const ModelEntryId& entry, PropertyField field,
                                                    int32_t from, int32_t to) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::MovePropertyKey(model_, entry, field, from, to));
}

std::optional<TrackRefusal> Editor::SetPropertyInterpolation(const ModelEntryId& entry,
                                                             PropertyField field,
                                                             InterpolationType interpolation) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::SetPropertyInterpolation(model_, entry, field, interpolation));
}

std::optional<TrackRefusal> Editor::SetPropertyGlobalSequence(const ModelEntryId& entry,
                                                              PropertyField field,
                                                              int32_t globalSequence) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::SetPropertyGlobalSequence(model_, entry, field, globalSequence));
}

std::optional<TrackRefusal> Editor::MakePropertyStatic(const ModelEntryId& entry,
                                                       PropertyField field,
                                                       std::span<const float> value) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::MakePropertyStatic(model_, entry, field, value));
}

std::optional<TrackRefusal> Editor::MakePropertyAnimated(const ModelEntryId& entry,
                                                         PropertyField field) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(
      tarkel::MakePropertyAnimated(model_, entry, field, player_.State().CurrentFrame));
}

std::optional<TrackRefusal> Editor::MoveEntryKeys(const ModelEntryId& entry, int32_t from,
                                                  int32_t to) {
  if (Busy()) return TrackRefusal::Busy;
  return RecordTrackEdit(tarkel::MoveEntryKeys(model_, entry, from, to));
}

}  // namespace tarkel
