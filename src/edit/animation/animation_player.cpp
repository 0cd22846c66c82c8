#include "edit/animation/animation_player.h"

#include <algorithm>

#include "edit/number_text.h"

namespace tarkel {

void AnimationPlayer::Start(const Model& model) {
  state_ = AnimationState{};
  Follow(model);
}

void AnimationPlayer::Follow(const Model& model) {
  if (state_.ChosenSequence >= static_cast<int32_t>(model.Sequences.size())) {
    state_.ChosenSequence = -1;
  }
  for (const TSequence& sequence : model.Sequences) {
    state_.WholeEnd = std::max(state_.WholeEnd,
                               NormalisedRange(sequence.IntervalStart, sequence.IntervalEnd).End);
  }
  if (state_.ChosenSequence < 0) {
    state_.Range = NormalisedRange(0, state_.WholeEnd);
  } else {
    const TSequence& sequence = model.Sequences[static_cast<std::size_t>(state_.ChosenSequence)];
    state_.Range = NormalisedRange(sequence.IntervalStart, sequence.IntervalEnd);
  }
  state_.CurrentFrame = std::clamp(state_.CurrentFrame, state_.Range.Start, state_.Range.End);
  state_.Stamps = KeyFrames(model);
}

bool AnimationPlayer::Choose(int32_t index, const Model& model) {
  if (index < -1 || index >= static_cast<int32_t>(model.Sequences.size())) return false;
  state_.ChosenSequence = index;
  Follow(model);
  return true;
}

bool AnimationPlayer::SetFrame(int32_t frame) {
  if (frame < state_.Range.Start || frame > state_.Range.End) return false;
  state_.CurrentFrame = frame;
  return true;
}

void AnimationPlayer::StepToKey(bool forward) {
  SetFrame(forward ? NextKeyFrame(state_.Stamps, state_.CurrentFrame, state_.Range)
                   : PreviousKeyFrame(state_.Stamps, state_.CurrentFrame, state_.Range));
}

void AnimationPlayer::Play(int64_t nowMs) {
  state_.Playing = true;
  startMs_ = nowMs;
  anchorFrame_ = state_.CurrentFrame;
}

bool AnimationPlayer::Tick(int64_t nowMs) {
  if (!state_.Playing) return false;
  const FrameRange range = state_.Range;
  if (state_.FixedStep) {
    state_.CurrentFrame = AdvancePlayback(range, state_.CurrentFrame, state_.FrameStep);
    return true;
  }
  const int64_t frame = int64_t{anchorFrame_} + (nowMs - startMs_);
  if (frame > range.End) {
    // Past the end it starts again from the range's start, in real time.
    state_.CurrentFrame = range.Start;
    anchorFrame_ = range.Start;
    startMs_ = nowMs;
  } else {
    state_.CurrentFrame = static_cast<int32_t>(std::max<int64_t>(frame, range.Start));
  }
  return true;
}

void AnimationPlayer::SetFixedStep(bool on) {
  Stop();
  state_.FixedStep = on;
}

bool AnimationPlayer::EnterStep(std::string_view text) {
  const std::optional<int64_t> step = TypedWholeNumber(text);
  if (!step || *step < 1 || *step > kFrameStepMax) return false;
  Stop();
  state_.FrameStep = static_cast<int32_t>(*step);
  return true;
}

}  // namespace tarkel
