#include "check/check_fixes.h"
#include "edit/animation/sequence_edits.h"
#include "edit/editor.h"

namespace tarkel {

namespace {

// The tracks whose keys differ from `before`'s (a fix adds and removes no
// track), with the keys they had.
void KeepChangedTracks(const std::vector<TController>& before, const Model& model,
                       std::vector<int32_t>& indices, std::vector<TController>& tracks) {
  for (std::size_t t = 0; t < before.size() && t < model.Controllers.size(); ++t) {
    if (before[t] == model.Controllers[t]) continue;
    indices.push_back(static_cast<int32_t>(t));
    tracks.push_back(before[t]);
  }
}

// Applies `fix` to `model`; the step that takes it back, nothing when it
// changed nothing.
std::optional<UndoStep> FixAsStep(const CheckFix& fix, Model& model) {
  switch (fix.Part) {
    case FixedPart::Tracks: {
      const std::vector<TController> before = model.Controllers;
      if (!fix.Apply(model)) return std::nullopt;
      TracksStep step;
      step.TrackCount = before.size();
      KeepChangedTracks(before, model, step.Indices, step.Tracks);
      return step;
    }
    case FixedPart::Sequences: {
      SequencesStep before = SequencesBefore(model);
      if (!fix.Apply(model)) return std::nullopt;
      return before;
    }
    case FixedPart::TexturesAndMaterials: {
      MaterialsStep step = MaterialsBefore(model);
      const std::vector<TController> tracks = model.Controllers;
      if (!fix.Apply(model)) return std::nullopt;
      KeepChangedTracks(tracks, model, step.TrackIndices, step.Tracks);
      return step;
    }
  }
  return std::nullopt;
}

}  // namespace

EditNotice Editor::ApplyCheckFix(std::string_view ruleId) {
  if (Busy() || !HasModel()) return EditNotice::NothingDone;
  const CheckFix* fix = FindCheckFix(ruleId);
  if (fix == nullptr) return EditNotice::NothingDone;
  std::optional<UndoStep> step = FixAsStep(*fix, model_);
  if (!step) return EditNotice::NothingDone;
  Record(std::move(*step));
  ShowHistoryStep();
  return EditNotice::None;
}

}  // namespace tarkel
