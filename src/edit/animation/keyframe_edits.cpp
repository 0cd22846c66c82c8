#include "edit/animation/keyframe_edits.h"

#include <utility>
#include <vector>

#include "edit/animation/geoset_visibility.h"
#include "edit/animation/track_keys.h"

namespace tarkel {

namespace {

std::optional<UndoStep> Changed(TracksStep before, const Model& model) {
  std::optional<TracksStep> step = TracksChanged(std::move(before), model);
  if (!step) return std::nullopt;
  return std::move(*step);
}

}  // namespace

std::optional<UndoStep> ClearKeysIn(Model& model, FrameRange range) {
  std::vector<int32_t> tracks;
  for (std::size_t t = 0; t < model.Controllers.size(); ++t) {
    if (HasKeysIn(model.Controllers[t], range.Start, range.End)) {
      tracks.push_back(static_cast<int32_t>(t));
    }
  }
  if (tracks.empty()) return std::nullopt;
  TracksStep before = TracksBefore(model, std::move(tracks), {});
  ClearKeys(model, range.Start, range.End);
  return Changed(std::move(before), model);
}

std::optional<UndoStep> PastePoseAt(Model& model, const PoseClipboard& pose, int32_t frame) {
  TracksStep before = TracksBefore(model, PasteTargets(model, pose), {});
  PastePose(model, pose, frame);
  return Changed(std::move(before), model);
}

std::optional<UndoStep> SetGeosetInvisibleAt(Model& model, int32_t geosetIndex, int32_t frame,
                                             bool invisible) {
  const std::optional<int32_t> track = SteppedAlphaTrack(model, geosetIndex);
  if (!track) return std::nullopt;
  TracksStep before = TracksBefore(model, {*track}, {});
  SetKey(model.Controllers[static_cast<std::size_t>(*track)], frame,
         {invisible ? 0.0f : 1.0f, 0, 0, 0});
  return Changed(std::move(before), model);
}

}  // namespace tarkel
