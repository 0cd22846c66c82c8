#pragma once

// The key editor's edits of a node's or camera's property, named by its
// entry and field (property_slots.h resolves them to the record's member):
// the key edits of its track (track_edits.h), a property given a track or
// made static again. Each returns the step that takes it back, or why it
// was refused, in which case nothing changed.
//
// A property without a track gets a Linear one (visibility and a ribbon's
// texture slot, which the game steps, DontInterp) whose one key holds the
// property's static value, or the value the property has without a track
// (no move, no turn, scale 1, visible, no camera roll). Made static, a
// property lets go of its track; a track no record uses any more loses its
// keys, as a deleted node's tracks do, so no key of it lingers on the
// timeline (the file's writers drop such a track).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "anim/track_evaluation.h"
#include "edit/animation/track_edits.h"
#include "edit/model_tree/property_slots.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

struct TrackEditResult {
  std::optional<TrackRefusal> Refusal;  // set: nothing changed and Step is empty
  std::optional<UndoStep> Step;         // empty also when nothing needed changing
};

// The track the property has now; NotAnimatable when no key may animate
// it, NoSuchTrack when it has none (static, or a reference naming no track
// of the model).
std::optional<TrackRefusal> FindPropertyTrack(const Model& model, const ModelEntryId& entry,
                                              PropertyField field, int32_t& track);

// How many floats a key of the property holds: its track's, or those of
// the track it would get; 0 when no key may animate it.
int32_t PropertyComponents(const Model& model, const ModelEntryId& entry, PropertyField field);

// The value the property has at `frame`, as many floats as its keys hold:
// its track's, sampled within `interval`, else its static value or what it
// has without a track.
TrackValue PropertyValueAt(const Model& model, const ModelEntryId& entry, PropertyField field,
                           int32_t frame, const AnimationInterval& interval);

// The key on `frame`; a property without a track gets one holding this key
// alone.
TrackEditResult SetPropertyKey(Model& model, const ModelEntryId& entry, PropertyField field,
                               int32_t frame, const KeyInput& input);
TrackEditResult DeletePropertyKeys(Model& model, const ModelEntryId& entry, PropertyField field,
                                   std::span<const int32_t> frames);
TrackEditResult MovePropertyKey(Model& model, const ModelEntryId& entry, PropertyField field,
                                int32_t from, int32_t to);
TrackEditResult SetPropertyInterpolation(Model& model, const ModelEntryId& entry,
                                         PropertyField field, InterpolationType interpolation);
// `globalSequence` 0-based, -1 for sequence time.
TrackEditResult SetPropertyGlobalSequence(Model& model, const ModelEntryId& entry,
                                          PropertyField field, int32_t globalSequence);

// A value-or-track property takes `value` (1 or 3 floats as the field
// holds, within its range) as its static value; a property that is a track
// or nothing (transforms, visibility, a camera's tracks) takes no value and
// is left without a track.
TrackEditResult MakePropertyStatic(Model& model, const ModelEntryId& entry, PropertyField field,
                                   std::span<const float> value);
// A track with one key at `frame` holding the property's value.
TrackEditResult MakePropertyAnimated(Model& model, const ModelEntryId& entry, PropertyField field,
                                     int32_t frame);

// The tracks of every property of the entry, each once, and the frames
// their keys stand on, ascending, each once: the timeline's stamps while
// the entry is chosen.
std::vector<int32_t> EntryTracks(const Model& model, const ModelEntryId& entry);
std::vector<int32_t> EntryKeyFrames(const Model& model, const ModelEntryId& entry);

// A stamp dragged on the timeline: the key on `from` of each of the
// entry's tracks that has one moves to `to`; refused when any of them has
// a key on `to` already.
TrackEditResult MoveEntryKeys(Model& model, const ModelEntryId& entry, int32_t from, int32_t to);

// Exchanges the member a PropertyTrackStep holds with the record's; the
// undo steps exchange its tracks.
void SwapPropertyMember(PropertyTrackStep& step, Model& model);

}  // namespace tarkel
