#include "edit/animation/geoset_visibility.h"

#include <algorithm>

namespace tarkel {

std::optional<int32_t> SteppedAlphaTrack(const Model& model, int32_t geosetIndex) {
  const auto anim = std::find_if(model.GeosetAnims.begin(), model.GeosetAnims.end(),
                                 [&](const TGeosetAnim& a) { return a.GeosetId == geosetIndex; });
  if (anim == model.GeosetAnims.end() || anim->AlphaStatic || anim->AlphaTrack < 0 ||
      static_cast<std::size_t>(anim->AlphaTrack) >= model.Controllers.size()) {
    return std::nullopt;
  }
  const TController& track = model.Controllers[static_cast<std::size_t>(anim->AlphaTrack)];
  if (track.InterpType() != kDontInterp || track.GlobalSeqId >= 0) return std::nullopt;
  return anim->AlphaTrack;
}

std::optional<bool> GeosetInvisibleAt(const Model& model, int32_t geosetIndex, int32_t frame,
                                      const AnimationInterval& interval) {
  const std::optional<int32_t> track = SteppedAlphaTrack(model, geosetIndex);
  if (!track) return std::nullopt;
  return EvaluateTrack(model, *track, frame, TrackKind::kScalar, interval)[0] <= 0;
}

}  // namespace tarkel
