#pragma once

// The animation editor's clock: the frame shown, the range the timeline
// shows (the whole timeline or one sequence), the frames that hold keys, and
// playback in real time or in fixed steps. Posing the model at the frame is
// the editor's job; this only says which frame.

#include <cstdint>
#include <string_view>

#include "edit/animation/animation_state.h"
#include "model/model.h"

namespace tarkel {

class AnimationPlayer {
 public:
  const AnimationState& State() const { return state_; }

  // Entering the animation editor: the whole timeline from frame 0.
  void Start(const Model& model);
  // After sequences or keys changed: the chosen sequence, the range, the
  // frame and the key frames follow the model.
  void Follow(const Model& model);
  // -1 the whole timeline, else a 0-based sequence; false when there is no
  // such sequence.
  bool Choose(int32_t index, const Model& model);
  // A frame within the range; false otherwise.
  bool SetFrame(int32_t frame);
  // The nearest key frame before (or after) the frame, or the range's end.
  void StepToKey(bool forward);

  void Play(int64_t nowMs);
  // False while not playing.
  bool Tick(int64_t nowMs);
  void Stop() { state_.Playing = false; }
  void SetFixedStep(bool on);
  // 1 … 100 frames; an accepted value stops playback.
  bool EnterStep(std::string_view text);

 private:
  AnimationState state_;
  int64_t startMs_ = 0;  // real-time playback: when the anchor frame was shown
  int32_t anchorFrame_ = 0;
};

}  // namespace tarkel
