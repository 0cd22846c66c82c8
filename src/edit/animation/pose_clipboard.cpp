#include "edit/animation/pose_clipboard.h"

#include <algorithm>

#include "edit/animation/track_keys.h"

namespace tarkel {

namespace {

bool Fits(const Model& model, const PoseEntry& entry) {
  if (entry.Track < 0 || static_cast<std::size_t>(entry.Track) >= model.Controllers.size()) {
    return false;
  }
  const TController& track = model.Controllers[static_cast<std::size_t>(entry.Track)];
  return track.GlobalSeqId < 0 && track.ComponentCount() == ComponentCountOf(entry.Kind);
}

}  // namespace

std::vector<PoseEntry> PoseTracks(const Model& model) {
  std::vector<PoseEntry> tracks;
  const auto add = [&](int32_t track, TrackKind kind) {
    const PoseEntry entry{track, kind, {}};
    const bool seen = std::any_of(tracks.begin(), tracks.end(),
                                  [&](const PoseEntry& e) { return e.Track == track; });
    if (!seen && Fits(model, entry)) tracks.push_back(entry);
  };
  for (const std::vector<TBone>* nodes : {&model.Bones, &model.Helpers}) {
    for (const TBone& node : *nodes) {
      add(node.Node.TranslationTrack, TrackKind::kTranslation);
      add(node.Node.RotationTrack, TrackKind::kRotation);
      add(node.Node.ScalingTrack, TrackKind::kScaling);
    }
  }
  return tracks;
}

PoseClipboard CopyPose(const Model& model, int32_t frame, const AnimationInterval& interval) {
  PoseClipboard pose = PoseTracks(model);
  for (PoseEntry& entry : pose) {
    entry.Value = EvaluateTrack(model, entry.Track, frame, entry.Kind, interval);
  }
  return pose;
}

std::vector<int32_t> PasteTargets(const Model& model, const PoseClipboard& pose) {
  std::vector<int32_t> targets;
  for (const PoseEntry& entry : pose) {
    if (Fits(model, entry)) targets.push_back(entry.Track);
  }
  return targets;
}

void PastePose(Model& model, const PoseClipboard& pose, int32_t frame) {
  for (const PoseEntry& entry : pose) {
    if (!Fits(model, entry)) continue;
    SetKey(model.Controllers[static_cast<std::size_t>(entry.Track)], frame, entry.Value);
  }
}

}  // namespace tarkel
