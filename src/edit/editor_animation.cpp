#include <algorithm>

#include "edit/editor.h"
#include "edit/number_text.h"

namespace tarkel {

void Editor::PoseCurrentFrame() {
  PoseModel(model_, player_.State().CurrentFrame,
            {player_.State().Range.Start, player_.State().Range.End}, posed_);
  // The bone fields follow the pose; during a bone edit they show the edit.
  if (BoneEditing() && !nodeEdit_.Active) ShowNodePosition();
  Changed();
}

bool Editor::SetFrame(int32_t frame) {
  if (nodeEdit_.Active || currentModule_ != EditorModule::AnimationEditor ||
      !player_.SetFrame(frame)) {
    return false;
  }
  PoseCurrentFrame();
  return true;
}

bool Editor::EnterFrameText(std::string_view text) {
  const std::optional<int64_t> frame = TypedWholeNumber(text);
  const FrameRange range = player_.State().Range;
  if (!frame || *frame < range.Start || *frame > range.End) return false;
  return SetFrame(static_cast<int32_t>(*frame));
}

void Editor::StepToKey(bool forward) {
  if (nodeEdit_.Active || currentModule_ != EditorModule::AnimationEditor) return;
  player_.StepToKey(forward);
  PoseCurrentFrame();
}

bool Editor::ChooseSequence(int32_t index) {
  if (nodeEdit_.Active || currentModule_ != EditorModule::AnimationEditor ||
      !player_.Choose(index, model_)) {
    return false;
  }
  PoseCurrentFrame();
  return true;
}

void Editor::RefreshTimeline() {
  player_.Follow(model_);
  PoseCurrentFrame();
}

void Editor::StartPlayback(int64_t nowMs) {
  if (currentModule_ == EditorModule::AnimationEditor) player_.Play(nowMs);
}

void Editor::PlaybackTick(int64_t nowMs) {
  if (!nodeEdit_.Active && player_.Tick(nowMs)) PoseCurrentFrame();
}

void Editor::StopPlayback() {
  player_.Stop();
}

void Editor::SetFixedStep(bool on) {
  player_.SetFixedStep(on);
}

bool Editor::EnterFrameStep(std::string_view text) {
  return player_.EnterStep(text);
}

template <class Edit>
bool Editor::EditSequences(Edit edit) {
  if (Busy()) return false;
  if (currentModule_ != EditorModule::AnimationEditor) return false;
  SequencesStep before{model_.Sequences, {}};
  before.GeosetAnims.reserve(model_.Geosets.size());
  for (const TGeoset& geoset : model_.Geosets) before.GeosetAnims.push_back(geoset.Anims);
  if (!edit()) return false;
  Record(std::move(before));
  RefreshTimeline();
  return true;
}

bool Editor::RenameSequence(std::string_view name) {
  const int32_t chosen = player_.State().ChosenSequence;
  if (chosen < 0 || model_.Sequences[static_cast<std::size_t>(chosen)].Name == name) return false;
  return EditSequences([&] {
    model_.Sequences[static_cast<std::size_t>(chosen)].Name = std::string(name);
    return true;
  });
}

bool Editor::EnterIntervalStart(std::string_view text) {
  const int32_t chosen = player_.State().ChosenSequence;
  const std::optional<int64_t> start = TypedWholeNumber(text);
  if (chosen < 0 || !start) return false;
  TSequence& sequence = model_.Sequences[static_cast<std::size_t>(chosen)];
  // Checked against the end the sequence has, not a text not yet applied.
  if (*start < 0 || *start > player_.State().WholeEnd || *start >= sequence.IntervalEnd ||
      *start == sequence.IntervalStart) {
    return false;
  }
  return EditSequences([&] {
    sequence.IntervalStart = static_cast<int32_t>(*start);
    return true;
  });
}

bool Editor::EnterIntervalEnd(std::string_view text) {
  const int32_t chosen = player_.State().ChosenSequence;
  const std::optional<int64_t> end = TypedWholeNumber(text);
  if (chosen < 0 || !end || *end <= player_.State().Range.Start || *end > kIntervalEndMax ||
      *end == model_.Sequences[static_cast<std::size_t>(chosen)].IntervalEnd) {
    return false;
  }
  return EditSequences([&] {
    model_.Sequences[static_cast<std::size_t>(chosen)].IntervalEnd = static_cast<int32_t>(*end);
    return true;
  });
}

bool Editor::SetNonLooping(bool on) {
  const int32_t chosen = player_.State().ChosenSequence;
  if (chosen < 0 || model_.Sequences[static_cast<std::size_t>(chosen)].NonLooping == on) {
    return false;
  }
  return EditSequences([&] {
    model_.Sequences[static_cast<std::size_t>(chosen)].NonLooping = on;
    return true;
  });
}

bool Editor::SetSequenceNumber(float TSequence::*field, float value) {
  const int32_t chosen = player_.State().ChosenSequence;
  if (chosen < 0 || model_.Sequences[static_cast<std::size_t>(chosen)].*field == value) {
    return false;
  }
  return EditSequences([&] {
    model_.Sequences[static_cast<std::size_t>(chosen)].*field = value;
    return true;
  });
}

bool Editor::SetRarity(std::optional<int32_t> rarity) {
  return SetSequenceNumber(&TSequence::Rarity, static_cast<float>(rarity.value_or(0)));
}

bool Editor::SetMoveSpeed(std::optional<int32_t> speed) {
  return SetSequenceNumber(&TSequence::MoveSpeed, static_cast<float>(speed.value_or(0)));
}

bool Editor::EnterMoveSpeed(std::string_view text) {
  const std::optional<int64_t> speed = TypedWholeNumber(text);
  if (!speed || *speed < 0 || *speed > kMoveSpeedMax) return false;
  return SetMoveSpeed(static_cast<int32_t>(*speed));
}

bool Editor::CreateSequence() {
  constexpr int32_t kGap = 100;
  constexpr int32_t kLength = 1000;
  int32_t start = 0;
  for (const TSequence& sequence : model_.Sequences) {
    start = std::max(start, sequence.IntervalEnd + kGap);
  }
  if (start > kIntervalEndMax - kLength) return false;
  return CreateSequence("New", start, start + kLength);
}

bool Editor::CreateSequence(std::string name, int32_t start, int32_t end) {
  // The interval fields' own rules.
  if (start < 0 || start >= end || end > kIntervalEndMax) return false;
  const bool created = EditSequences([&] {
    const std::size_t count = model_.Sequences.size();
    // Geosets that keep one extent per sequence get one for the new one.
    for (TGeoset& geoset : model_.Geosets) {
      if (geoset.Anims.size() == count) geoset.Anims.push_back(geoset.Extent);
    }
    TSequence sequence;
    sequence.Name = std::move(name);
    sequence.IntervalStart = start;
    sequence.IntervalEnd = end;
    sequence.Extent = model_.ModelExtent;
    model_.Sequences.push_back(std::move(sequence));
    return true;
  });
  if (created) ChooseSequence(static_cast<int32_t>(model_.Sequences.size()) - 1);
  return created;
}

bool Editor::DeleteSequence() {
  const int32_t chosen = player_.State().ChosenSequence;
  if (chosen < 0 || model_.Sequences.size() < 2) return false;
  const bool deleted = EditSequences([&] {
    const std::size_t count = model_.Sequences.size();
    const auto at = static_cast<std::ptrdiff_t>(chosen);
    // Later sequences keep their own extents.
    for (TGeoset& geoset : model_.Geosets) {
      if (geoset.Anims.size() == count) geoset.Anims.erase(geoset.Anims.begin() + at);
    }
    model_.Sequences.erase(model_.Sequences.begin() + at);
    // The whole timeline is shown next, with the frame where it was.
    player_.Choose(-1, model_);
    return true;
  });
  return deleted;
}

}  // namespace tarkel
