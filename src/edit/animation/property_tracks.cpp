#include "edit/animation/property_tracks.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "anim/track_evaluation.h"
#include "edit/animation/track_keys.h"
#include "edit/nodes/node_tracks.h"

namespace tarkel {

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

bool NamesTrack(const Model& model, int32_t track) {
  return track >= 0 && static_cast<std::size_t>(track) < model.Controllers.size();
}

// How a new track of the property looks: its components, interpolation and
// the value its first key takes, which the property has now.
struct NewTrack {
  int32_t Components = 1;
  InterpolationType Interpolation = kLinear;
  TrackValue Value{};
};

NewTrack NewTrackOf(const PropertySlot& slot, const ModelEntryId& entry) {
  return std::visit(Overloaded{
                        [&](const slot::Track&) -> NewTrack {
                          switch (slot.Field) {
                            case PropertyField::Rotation:
                              // A camera's rotation is its roll about the line of sight.
                              if (entry.Kind == ModelEntryKind::Camera) return {1, kLinear, {0}};
                              return {4, kLinear, DefaultTrackValue(TrackKind::kRotation)};
                            case PropertyField::Scaling:
                              return {3, kLinear, DefaultTrackValue(TrackKind::kScaling)};
                            case PropertyField::Visibility:
                              return {1, kDontInterp, DefaultTrackValue(TrackKind::kVisibility)};
                            default:
                              return {3, kLinear, DefaultTrackValue(TrackKind::kTranslation)};
                          }
                        },
                        [](const slot::HeldReal& held) -> NewTrack {
                          return {1, kLinear, {*held.Value}};
                        },
                        [](const slot::HeldVector& held) -> NewTrack {
                          return {3, kLinear, {held.Value->x, held.Value->y, held.Value->z}};
                        },
                        [](const slot::HeldWhole& held) -> NewTrack {
                          return {1, kDontInterp, {static_cast<float>(*held.Value)}};
                        },
                        [](const auto&) -> NewTrack { return {}; },
                    },
                    slot.Member);
}

// The member's value as a PropertyTrackStep holds it.
PropertyTrackStep MemberBefore(const PropertySlot& slot, const ModelEntryId& entry) {
  PropertyTrackStep step;
  step.Entry = entry;
  step.Field = slot.Field;
  std::visit(Overloaded{
                 [&](const slot::Track& track) { step.Whole = *track.Value; },
                 [&](const slot::HeldReal& held) {
                   step.Real.x = *held.Value;
                   step.Static = *held.Static;
                 },
                 [&](const slot::HeldVector& held) {
                   step.Real = *held.Value;
                   step.Static = *held.Static;
                 },
                 [&](const slot::HeldWhole& held) {
                   step.Whole = *held.Value;
                   step.Static = *held.Static;
                 },
                 [](const auto&) {},
             },
             slot.Member);
  return step;
}

// Points the member at `track`, as animated.
void Animate(const PropertySlot& slot, int32_t track) {
  std::visit(Overloaded{
                 [&](const slot::Track& member) { *member.Value = track; },
                 [&](const slot::HeldReal& held) {
                   *held.Value = static_cast<float>(track);
                   *held.Static = false;
                 },
                 [&](const slot::HeldVector& held) {
                   held.Value->x = static_cast<float>(track);
                   *held.Static = false;
                 },
                 [&](const slot::HeldWhole& held) {
                   *held.Value = track;
                   *held.Static = false;
                 },
                 [](const auto&) {},
             },
             slot.Member);
}

// Appends the property's own track, starting from `key`, and points the
// member at it.
TrackEditResult AddTrack(Model& model, const ModelEntryId& entry, const PropertySlot& slot,
                         int32_t frame, const KeyInput& input) {
  const NewTrack shape = NewTrackOf(slot, entry);
  TController track(shape.Interpolation, shape.Components);
  if (std::optional<TrackRefusal> refusal = CheckKeyInput(track, input)) return {refusal, {}};
  PropertyTrackStep step = MemberBefore(slot, entry);
  step.TrackCount = model.Controllers.size();
  model.Controllers.push_back(std::move(track));
  const auto index = static_cast<int32_t>(step.TrackCount);
  SetTrackKey(model, index, frame, input);
  Animate(slot, index);
  return {std::nullopt, std::move(step)};
}

std::optional<TrackRefusal> CheckStaticValue(const PropertySlot& slot,
                                             std::span<const float> value) {
  const auto check = [&](std::size_t count, auto range) -> std::optional<TrackRefusal> {
    if (value.size() != count) return TrackRefusal::WrongValueCount;
    for (const float f : value) {
      if (!std::isfinite(f)) return TrackRefusal::NotFinite;
      if (f < static_cast<float>(range.Min) || f > static_cast<float>(range.Max)) {
        return TrackRefusal::OutOfRange;
      }
    }
    return std::nullopt;
  };
  return std::visit(
      Overloaded{
          [&](const slot::Track&) -> std::optional<TrackRefusal> {
            if (!value.empty()) return TrackRefusal::NoStaticValue;
            return std::nullopt;
          },
          [&](const slot::HeldReal& held) { return check(1, held.Range); },
          [&](const slot::HeldVector& held) { return check(3, held.Range); },
          [&](const slot::HeldWhole& held) -> std::optional<TrackRefusal> {
            if (std::optional<TrackRefusal> refusal = check(1, held.Range)) return refusal;
            if (value[0] != std::trunc(value[0])) return TrackRefusal::NotWhole;
            return std::nullopt;
          },
          [](const auto&) -> std::optional<TrackRefusal> { return TrackRefusal::NotAnimatable; },
      },
      slot.Member);
}

void SetStatic(const PropertySlot& slot, std::span<const float> value) {
  std::visit(Overloaded{
                 [&](const slot::Track& member) { *member.Value = -1; },
                 [&](const slot::HeldReal& held) {
                   *held.Value = value[0];
                   *held.Static = true;
                 },
                 [&](const slot::HeldVector& held) {
                   *held.Value = {value[0], value[1], value[2]};
                   *held.Static = true;
                 },
                 [&](const slot::HeldWhole& held) {
                   *held.Value = static_cast<int32_t>(value[0]);
                   *held.Static = true;
                 },
                 [](const auto&) {},
             },
             slot.Member);
}

// The animatable slot of the property; NotAnimatable otherwise.
std::optional<TrackRefusal> FindAnimatable(Model& model, const ModelEntryId& entry,
                                           PropertyField field, PropertySlot& slot) {
  std::optional<PropertySlot> found = FindPropertySlot(model, entry, field);
  if (!found || found->ReadOnly || !IsAnimatable(*found)) return TrackRefusal::NotAnimatable;
  slot = std::move(*found);
  return std::nullopt;
}

// Runs `edit` on the property's track as a TracksStep.
template <class Edit>
TrackEditResult EditTrack(Model& model, const ModelEntryId& entry, PropertyField field,
                          Edit&& edit) {
  int32_t track = -1;
  if (std::optional<TrackRefusal> refusal = FindPropertyTrack(model, entry, field, track)) {
    return {refusal, {}};
  }
  TracksStep before = TracksBefore(model, {track}, {});
  if (std::optional<TrackRefusal> refusal = edit(track)) return {refusal, {}};
  std::optional<TracksStep> step = TracksChanged(std::move(before), model);
  if (!step) return {};
  return {std::nullopt, std::move(*step)};
}

}  // namespace

std::optional<TrackRefusal> FindPropertyTrack(const Model& model, const ModelEntryId& entry,
                                              PropertyField field, int32_t& track) {
  const std::optional<PropertySlot> slot = FindPropertySlot(model, entry, field);
  if (!slot || !IsAnimatable(*slot)) return TrackRefusal::NotAnimatable;
  const std::optional<int32_t> held = SlotTrack(*slot);
  if (!held || !NamesTrack(model, *held)) return TrackRefusal::NoSuchTrack;
  track = *held;
  return std::nullopt;
}

int32_t PropertyComponents(const Model& model, const ModelEntryId& entry, PropertyField field) {
  int32_t track = -1;
  if (!FindPropertyTrack(model, entry, field, track)) {
    return model.Controllers[static_cast<std::size_t>(track)].ComponentCount();
  }
  const std::optional<PropertySlot> slot = FindPropertySlot(model, entry, field);
  if (!slot || !IsAnimatable(*slot)) return 0;
  return NewTrackOf(*slot, entry).Components;
}

TrackValue PropertyValueAt(const Model& model, const ModelEntryId& entry, PropertyField field,
                           int32_t frame, const AnimationInterval& interval) {
  const std::optional<PropertySlot> slot = FindPropertySlot(model, entry, field);
  if (!slot || !IsAnimatable(*slot)) return {};
  const NewTrack shape = NewTrackOf(*slot, entry);
  int32_t track = -1;
  if (FindPropertyTrack(model, entry, field, track)) return shape.Value;
  const TController& keys = model.Controllers[static_cast<std::size_t>(track)];
  // Only rotations have four components; visibility steps; where no key
  // gives a value the property has the one a new track would start from.
  TrackKind kind = TrackKind::kScalar;
  if (keys.ComponentCount() == 4) kind = TrackKind::kRotation;
  if (field == PropertyField::Visibility) kind = TrackKind::kVisibility;
  return EvaluateTrack(model, track, frame, kind, interval, shape.Value);
}

TrackEditResult SetPropertyKey(Model& model, const ModelEntryId& entry, PropertyField field,
                               int32_t frame, const KeyInput& input) {
  PropertySlot slot;
  if (std::optional<TrackRefusal> refusal = FindAnimatable(model, entry, field, slot)) {
    return {refusal, {}};
  }
  // A reference naming no track of the model is refused below rather than
  // replaced, so a damaged file shows what it holds.
  if (!SlotTrack(slot)) return AddTrack(model, entry, slot, frame, input);
  return EditTrack(model, entry, field,
                   [&](int32_t track) { return SetTrackKey(model, track, frame, input); });
}

TrackEditResult DeletePropertyKeys(Model& model, const ModelEntryId& entry, PropertyField field,
                                   std::span<const int32_t> frames) {
  return EditTrack(model, entry, field,
                   [&](int32_t track) { return DeleteTrackKeys(model, track, frames); });
}

TrackEditResult MovePropertyKey(Model& model, const ModelEntryId& entry, PropertyField field,
                                int32_t from, int32_t to) {
  return EditTrack(model, entry, field,
                   [&](int32_t track) { return MoveTrackKey(model, track, from, to); });
}

TrackEditResult SetPropertyInterpolation(Model& model, const ModelEntryId& entry,
                                         PropertyField field, InterpolationType interpolation) {
  return EditTrack(model, entry, field, [&](int32_t track) {
    return SetTrackInterpolation(model, track, interpolation);
  });
}

TrackEditResult SetPropertyGlobalSequence(Model& model, const ModelEntryId& entry,
                                          PropertyField field, int32_t globalSequence) {
  return EditTrack(model, entry, field, [&](int32_t track) {
    return SetTrackGlobalSequence(model, track, globalSequence);
  });
}

TrackEditResult MakePropertyStatic(Model& model, const ModelEntryId& entry, PropertyField field,
                                   std::span<const float> value) {
  PropertySlot slot;
  if (std::optional<TrackRefusal> refusal = FindAnimatable(model, entry, field, slot)) {
    return {refusal, {}};
  }
  const std::optional<int32_t> track = SlotTrack(slot);
  if (!track) return {TrackRefusal::AlreadyStatic, {}};
  if (std::optional<TrackRefusal> refusal = CheckStaticValue(slot, value)) return {refusal, {}};
  PropertyTrackStep step = MemberBefore(slot, entry);
  step.TrackCount = model.Controllers.size();
  SetStatic(slot, value);
  if (NamesTrack(model, *track) && TrackUseCounts(model)[static_cast<std::size_t>(*track)] == 0) {
    TController& left = model.Controllers[static_cast<std::size_t>(*track)];
    step.TrackIndices.push_back(*track);
    step.TrackKeys.push_back(left);
    left.EraseKeys(0, left.KeyCount());
  }
  return {std::nullopt, std::move(step)};
}

TrackEditResult MakePropertyAnimated(Model& model, const ModelEntryId& entry, PropertyField field,
                                     int32_t frame) {
  PropertySlot slot;
  if (std::optional<TrackRefusal> refusal = FindAnimatable(model, entry, field, slot)) {
    return {refusal, {}};
  }
  if (SlotTrack(slot)) return {TrackRefusal::AlreadyAnimated, {}};
  const NewTrack shape = NewTrackOf(slot, entry);
  KeyInput input;
  input.Value.assign(shape.Value.begin(),
                     shape.Value.begin() + static_cast<std::ptrdiff_t>(shape.Components));
  return AddTrack(model, entry, slot, frame, input);
}

std::vector<int32_t> EntryTracks(const Model& model, const ModelEntryId& entry) {
  std::vector<int32_t> tracks;
  for (const PropertySlot& slot : EntrySlots(model, entry)) {
    const std::optional<int32_t> track = SlotTrack(slot);
    if (track && NamesTrack(model, *track) &&
        std::find(tracks.begin(), tracks.end(), *track) == tracks.end()) {
      tracks.push_back(*track);
    }
  }
  return tracks;
}

std::vector<int32_t> EntryKeyFrames(const Model& model, const ModelEntryId& entry) {
  std::vector<int32_t> frames;
  for (const int32_t track : EntryTracks(model, entry)) {
    const auto keys = model.Controllers[static_cast<std::size_t>(track)].Frames();
    frames.insert(frames.end(), keys.begin(), keys.end());
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

TrackEditResult MoveEntryKeys(Model& model, const ModelEntryId& entry, int32_t from, int32_t to) {
  std::vector<int32_t> moved;
  for (const int32_t track : EntryTracks(model, entry)) {
    const auto frames = model.Controllers[static_cast<std::size_t>(track)].Frames();
    if (!std::binary_search(frames.begin(), frames.end(), from)) continue;
    if (from != to && std::binary_search(frames.begin(), frames.end(), to)) {
      return {TrackRefusal::FrameTaken, {}};
    }
    moved.push_back(track);
  }
  if (moved.empty()) return {TrackRefusal::NoSuchKey, {}};
  TracksStep before = TracksBefore(model, moved, {});
  for (const int32_t track : moved) MoveTrackKey(model, track, from, to);
  std::optional<TracksStep> step = TracksChanged(std::move(before), model);
  if (!step) return {};
  return {std::nullopt, std::move(*step)};
}

void SwapPropertyMember(PropertyTrackStep& step, Model& model) {
  const std::optional<PropertySlot> slot = FindPropertySlot(model, step.Entry, step.Field);
  if (!slot) return;  // steps are taken back in order, so the record exists
  std::visit(Overloaded{
                 [&](const slot::Track& track) { std::swap(*track.Value, step.Whole); },
                 [&](const slot::HeldReal& held) {
                   std::swap(*held.Value, step.Real.x);
                   std::swap(*held.Static, step.Static);
                 },
                 [&](const slot::HeldVector& held) {
                   std::swap(*held.Value, step.Real);
                   std::swap(*held.Static, step.Static);
                 },
                 [&](const slot::HeldWhole& held) {
                   std::swap(*held.Value, step.Whole);
                   std::swap(*held.Static, step.Static);
                 },
                 [](const auto&) {},
             },
             slot->Member);
}

}  // namespace tarkel
