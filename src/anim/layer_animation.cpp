#include "anim/layer_animation.h"

#include <algorithm>
#include <cmath>

#include "anim/quaternion.h"

namespace tarkel {

namespace {

// The centre the game turns and scales a texture about.
constexpr float kTextureCentre = 0.5f;

}  // namespace

float LayerAlphaAt(const Model& model, const TLayer& layer, int32_t frame,
                   const AnimationInterval& interval) {
  float alpha = layer.Alpha;
  if (layer.AlphaStatic) {
    if (alpha < 0) return 1;
  } else {
    alpha = EvaluateTrack(model, layer.AlphaTrack, frame, TrackKind::kScalar, interval)[0];
  }
  if (!(alpha >= 0)) return 0;
  return std::min(alpha, 1.0f);
}

int32_t LayerTextureIdAt(const Model& model, const TLayer& layer, int32_t frame,
                         const AnimationInterval& interval) {
  if (layer.TextureStatic) return ShownTextureId(layer);
  // -1 names no texture, so where no key applies the static id stands. Texture
  // indices step from key to key as visibility does.
  const TrackValue noKey{-1, 0, 0, 0};
  const float value =
      EvaluateTrack(model, layer.TextureTrack, frame, TrackKind::kVisibility, interval, noKey)[0];
  if (!std::isfinite(value)) return layer.TextureID;
  const double index = std::round(static_cast<double>(value));
  if (index < 0 || index >= static_cast<double>(model.Textures.size())) return layer.TextureID;
  return static_cast<int32_t>(index);
}

TextureTransform TextureAnimTransformAt(const Model& model, const TTextureAnim& anim, int32_t frame,
                                        const AnimationInterval& interval) {
  const TrackValue move =
      EvaluateTrack(model, anim.TranslationTrack, frame, TrackKind::kTranslation, interval);
  const Matrix3 turn = QuaternionToMatrix(
      EvaluateTrack(model, anim.RotationTrack, frame, TrackKind::kRotation, interval));
  const TrackValue scale =
      EvaluateTrack(model, anim.ScalingTrack, frame, TrackKind::kScaling, interval);
  // uv' = c + S·R·(uv + t − c): the linear part S·R and the offset S·R·(t − c) + c.
  const float uu = scale[0] * turn[0];
  const float uv = scale[0] * turn[1];
  const float vu = scale[1] * turn[3];
  const float vv = scale[1] * turn[4];
  const float du = move[0] - kTextureCentre;
  const float dv = move[1] - kTextureCentre;
  const TextureTransform transform{
      {uu, uv, uu * du + uv * dv + kTextureCentre, vu, vv, vu * du + vv * dv + kTextureCentre}};
  const bool finite =
      std::all_of(transform.M.begin(), transform.M.end(), [](float x) { return std::isfinite(x); });
  return finite ? transform : kIdentityTextureTransform;
}

TextureTransform MaterialTextureTransformAt(const Model& model, const TMaterial& material,
                                            int32_t frame, const AnimationInterval& interval) {
  for (const TLayer& layer : material.Layers) {
    const int32_t id = layer.TVertexAnimId;
    if (id >= 0 && static_cast<std::size_t>(id) < model.TextureAnims.size()) {
      return TextureAnimTransformAt(model, model.TextureAnims[static_cast<std::size_t>(id)], frame,
                                    interval);
    }
  }
  return kIdentityTextureTransform;
}

Vec2 TransformTextureCoordinate(const TextureTransform& transform, Vec2 uv) {
  const std::array<float, 6>& m = transform.M;
  return {m[0] * uv.u + m[1] * uv.v + m[2], m[3] * uv.u + m[4] * uv.v + m[5]};
}

}  // namespace tarkel
