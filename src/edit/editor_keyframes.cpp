#include "edit/animation/binding_edits.h"
#include "edit/animation/geoset_visibility.h"
#include "edit/animation/keyframe_edits.h"
#include "edit/editor.h"

namespace tarkel {

namespace {

AnimationInterval IntervalOf(const AnimationState& animation) {
  return {animation.Range.Start, animation.Range.End};
}

}  // namespace

bool Editor::ClearKeys() {
  if (Busy() || currentModule_ != EditorModule::AnimationEditor) return false;
  return RecordAnimationEdit(ClearKeysIn(model_, player_.State().Range));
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
  if (Busy() || currentModule_ != EditorModule::AnimationEditor) return false;
  return RecordAnimationEdit(PastePoseAt(model_, poseClipboard_, player_.State().CurrentFrame));
}

EditNotice Editor::Attach() {
  if (Busy()) return EditNotice::NothingDone;
  if (!HasGeoset() || !BoneEditing() || !nodes_.Selected() || selection_.SelectedVertices.empty()) {
    return EditNotice::NothingDone;
  }
  std::optional<UndoStep> step =
      AttachToNode(model_, currentGeoset_ - 1, selection_.SelectedVertices,
                   NodeOf(model_, *nodes_.Selected())->Node.ObjectId);
  if (!step) return EditNotice::NothingDone;
  Record(std::move(*step));
  RefreshNodeState();
  PoseCurrentFrame();
  return EditNotice::None;
}

EditNotice Editor::Detach() {
  if (Busy()) return EditNotice::NothingDone;
  if (!HasGeoset() || !BoneEditing() || !nodes_.Selected() || selection_.SelectedVertices.empty()) {
    return EditNotice::NothingDone;
  }
  DetachEdit edit = DetachFromNode(model_, currentGeoset_ - 1, selection_.SelectedVertices,
                                   NodeOf(model_, *nodes_.Selected())->Node.ObjectId);
  const bool changed = edit.Step.has_value();
  if (changed) {
    Record(std::move(*edit.Step));
    RefreshNodeState();
    PoseCurrentFrame();
  }
  if (edit.SomeRefused) return EditNotice::VerticesKeptBound;
  return changed ? EditNotice::None : EditNotice::NothingDone;
}

std::optional<bool> Editor::GeosetInvisible() const {
  if (!HasGeoset() || !BoneEditing()) return std::nullopt;
  return GeosetInvisibleAt(model_, currentGeoset_ - 1, player_.State().CurrentFrame,
                           IntervalOf(player_.State()));
}

bool Editor::SetGeosetInvisible(bool invisible) {
  if (Busy() || !HasGeoset() || !BoneEditing()) return false;
  return RecordAnimationEdit(
      SetGeosetInvisibleAt(model_, currentGeoset_ - 1, player_.State().CurrentFrame, invisible));
}

}  // namespace tarkel
