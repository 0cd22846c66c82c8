#include "edit/editor.h"
#include "edit/geoset_visibility.h"
#include "edit/track_keys.h"
#include "edit/vertex_binding.h"

namespace tarkel {

namespace {

AnimationInterval IntervalOf(const AnimationState& animation) {
  return {animation.Range.Start, animation.Range.End};
}

}  // namespace

bool Editor::ClearKeys() {
  if (Busy()) return false;
  if (currentModule_ != EditorModule::AnimationEditor || nodeEdit_.Active) return false;
  const FrameRange range = player_.State().Range;
  std::vector<int32_t> tracks;
  for (std::size_t t = 0; t < model_.Controllers.size(); ++t) {
    if (HasKeysIn(model_.Controllers[t], range.Start, range.End)) {
      tracks.push_back(static_cast<int32_t>(t));
    }
  }
  if (tracks.empty()) return false;
  TracksStep before = TracksBefore(model_, std::move(tracks), {});
  tarkel::ClearKeys(model_, range.Start, range.End);
  return RecordTracks(std::move(before));
}

std::vector<std::string> Editor::SequencesSharingClearedRange() const {
  std::vector<std::string> names;
  if (currentModule_ != EditorModule::AnimationEditor) return names;
  const FrameRange range = player_.State().Range;
  for (std::size_t s = 0; s < model_.Sequences.size(); ++s) {
    const TSequence& sequence = model_.Sequences[s];
    if (static_cast<int32_t>(s) != player_.State().ChosenSequence &&
        sequence.IntervalStart <= range.End && sequence.IntervalEnd >= range.Start) {
      names.push_back(sequence.Name);
    }
  }
  return names;
}

bool Editor::CopyPose() {
  if (currentModule_ != EditorModule::AnimationEditor) return false;
  poseClipboard_ =
      tarkel::CopyPose(model_, player_.State().CurrentFrame, IntervalOf(player_.State()));
  return !poseClipboard_.empty();
}

bool Editor::PastePose() {
  if (Busy()) return false;
  if (currentModule_ != EditorModule::AnimationEditor || nodeEdit_.Active) return false;
  TracksStep before = TracksBefore(model_, PasteTargets(model_, poseClipboard_), {});
  tarkel::PastePose(model_, poseClipboard_, player_.State().CurrentFrame);
  return RecordTracks(std::move(before));
}

EditNotice Editor::Attach() {
  if (Busy()) return EditNotice::NothingDone;
  if (!BoneEditing() || !selectedNode_ || selection_.SelectedVertices.empty()) {
    return EditNotice::NothingDone;
  }
  GeosetStep step{currentGeoset_ - 1, CurrentGeosetRecord(), selection_};
  if (!AttachVertices(CurrentGeosetRecord(), selection_.SelectedVertices,
                      NodeOf(model_, *selectedNode_)->ObjectId)) {
    return EditNotice::NothingDone;
  }
  Record(std::move(step));
  RefreshNodeState();
  PoseCurrentFrame();
  return EditNotice::None;
}

EditNotice Editor::Detach() {
  if (Busy()) return EditNotice::NothingDone;
  if (!BoneEditing() || !selectedNode_ || selection_.SelectedVertices.empty()) {
    return EditNotice::NothingDone;
  }
  GeosetStep step{currentGeoset_ - 1, CurrentGeosetRecord(), selection_};
  const DetachOutcome outcome = DetachVertices(CurrentGeosetRecord(), selection_.SelectedVertices,
                                               NodeOf(model_, *selectedNode_)->ObjectId);
  if (outcome.Changed) {
    Record(std::move(step));
    RefreshNodeState();
    PoseCurrentFrame();
  }
  if (outcome.SomeRefused) return EditNotice::VerticesKeptBound;
  return outcome.Changed ? EditNotice::None : EditNotice::NothingDone;
}

std::optional<bool> Editor::GeosetInvisible() const {
  if (!HasModel() || !BoneEditing()) return std::nullopt;
  return GeosetInvisibleAt(model_, currentGeoset_ - 1, player_.State().CurrentFrame,
                           IntervalOf(player_.State()));
}

bool Editor::SetGeosetInvisible(bool invisible) {
  if (Busy()) return false;
  if (!HasModel() || !BoneEditing() || nodeEdit_.Active) return false;
  const std::optional<int32_t> track = SteppedAlphaTrack(model_, currentGeoset_ - 1);
  if (!track) return false;
  TracksStep before = TracksBefore(model_, {*track}, {});
  SetKey(model_.Controllers[static_cast<std::size_t>(*track)], player_.State().CurrentFrame,
         {invisible ? 0.0f : 1.0f, 0, 0, 0});
  return RecordTracks(std::move(before));
}

}  // namespace tarkel
