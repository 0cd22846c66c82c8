#include "edit/nodes/node_tracks.h"

#include "edit/nodes/node_kinds.h"

namespace tarkel {

std::vector<int32_t> TrackUseCounts(const Model& model) {
  std::vector<int32_t> counts(model.Controllers.size());
  const auto use = [&](int32_t track) {
    if (track >= 0 && static_cast<std::size_t>(track) < counts.size()) {
      ++counts[static_cast<std::size_t>(track)];
    }
  };
  for (const TMaterial& material : model.Materials) {
    for (const TLayer& layer : material.Layers) {
      use(layer.AlphaTrack);
      use(layer.TextureTrack);
      use(layer.EmissiveGainTrack);
      use(layer.FresnelColorTrack);
      use(layer.FresnelOpacityTrack);
      use(layer.FresnelTeamColorTrack);
      for (const TLayerTexture& texture : layer.Textures) use(texture.TextureTrack);
    }
  }
  for (const TGeosetAnim& anim : model.GeosetAnims) {
    use(anim.AlphaTrack);
    use(anim.ColorTrack);
  }
  for (const TTextureAnim& anim : model.TextureAnims) {
    use(anim.TranslationTrack);
    use(anim.RotationTrack);
    use(anim.ScalingTrack);
  }
  for (const TCamera& camera : model.Cameras) {
    use(camera.TranslationTrack);
    use(camera.RotationTrack);
    use(camera.TargetTranslationTrack);
  }
  ForEachNodeArray(model, [&](NodeKind, const auto& records) {
    for (const auto& record : records) ForEachTrackOf(record, use);
  });
  return counts;
}

}  // namespace tarkel
