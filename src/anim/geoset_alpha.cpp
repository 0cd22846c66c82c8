#include "anim/geoset_alpha.h"

namespace tarkel {

float GeosetAlphaAt(const Model& model, const TGeosetAnim& anim, int32_t frame,
                    const AnimationInterval& interval) {
  if (anim.AlphaStatic) return anim.Alpha < 0 ? 1 : anim.Alpha;
  return EvaluateTrack(model, anim.AlphaTrack, frame, TrackKind::kScalar, interval)[0];
}

std::vector<char> GeosetsHiddenAtFirstFrame(const Model& model) {
  std::vector<char> hidden(model.Geosets.size(), 0);
  AnimationInterval interval = kWholeTimeline;
  int32_t frame = 0;
  if (!model.Sequences.empty()) {
    frame = model.Sequences.front().IntervalStart;
    interval = {frame, model.Sequences.front().IntervalEnd};
  }
  for (const TGeosetAnim& anim : model.GeosetAnims) {
    if (anim.GeosetId < 0 || static_cast<std::size_t>(anim.GeosetId) >= hidden.size()) continue;
    if (GeosetAlphaAt(model, anim, frame, interval) <= 0) {
      hidden[static_cast<std::size_t>(anim.GeosetId)] = 1;
    }
  }
  return hidden;
}

}  // namespace tarkel
