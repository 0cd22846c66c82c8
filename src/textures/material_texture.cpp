#include "textures/material_texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarkel {

namespace {

enum RenderMode : int32_t {
  kRenderOpaque = 1,
  kRenderAlphaTested = 2,
  kRenderBlended = 3,
  kRenderAdditiveOnly = 4,
};

constexpr uint8_t kTransparentThreshold = 192;

void CombinePixel(int32_t filterMode, const uint8_t* texture, uint8_t* canvas) {
  switch (filterMode) {
    case kFilterNone:
      std::copy(texture, texture + 3, canvas);
      canvas[3] = 255;
      return;
    case kFilterTransparent:
      if (texture[3] >= kTransparentThreshold) {
        std::copy(texture, texture + 3, canvas);
        canvas[3] = 255;
      }
      return;
    case kFilterAdditive:
      for (int c = 0; c < 3; ++c)
        canvas[c] = static_cast<uint8_t>(std::min(255, texture[c] + canvas[c]));
      canvas[3] = 255;
      return;
    default: {  // the blending modes; the caller skips unknown codes
      // a·t + (1 − a)·c with a = alpha / 255, rounded: 255 is odd, so the
      // exact quotient is never halfway and adding 127 rounds it.
      const int alpha = texture[3];
      for (int c = 0; c < 3; ++c) {
        canvas[c] =
            static_cast<uint8_t>((alpha * texture[c] + (255 - alpha) * canvas[c] + 127) / 255);
      }
      canvas[3] = static_cast<uint8_t>(std::min(255, alpha + canvas[3]));
      return;
    }
  }
}

bool IsBlendingMode(int32_t filterMode) {
  return filterMode == kFilterBlend || filterMode == kFilterModulate ||
         filterMode == kFilterModulate2x || filterMode == kFilterAddAlpha || filterMode == 8;
}

bool IsKnownMode(int32_t filterMode) {
  return filterMode == kFilterNone || filterMode == kFilterTransparent ||
         filterMode == kFilterAdditive || IsBlendingMode(filterMode);
}

int32_t RenderModeAfter(int32_t filterMode, int32_t renderMode) {
  if (filterMode == kFilterNone) return kRenderOpaque;
  if (filterMode == kFilterTransparent)
    return renderMode == kRenderOpaque ? kRenderOpaque : kRenderAlphaTested;
  if (IsBlendingMode(filterMode)) return kRenderBlended;
  return renderMode;
}

// Scales `texture` to the canvas by nearest pixel (an exact repetition when
// the sizes divide) and combines every canvas pixel with the texture pixel
// over it.
void CombineLayer(int32_t filterMode, const RgbaImage& texture, RgbaImage& canvas) {
  std::vector<std::size_t> sourceColumn(static_cast<std::size_t>(canvas.Width));
  for (int32_t x = 0; x < canvas.Width; ++x) {
    sourceColumn[x] = static_cast<std::size_t>(int64_t{x} * texture.Width / canvas.Width);
  }
  uint8_t* out = canvas.Pixels.data();
  for (int32_t y = 0; y < canvas.Height; ++y) {
    const auto sourceRow = static_cast<std::size_t>(int64_t{y} * texture.Height / canvas.Height);
    const uint8_t* row = texture.Pixels.data() + sourceRow * texture.Width * 4;
    for (int32_t x = 0; x < canvas.Width; ++x, out += 4) {
      CombinePixel(filterMode, row + sourceColumn[x] * 4, out);
    }
  }
}

// The layers that mix with what lies under them by their alpha.
bool IsBlendedMode(int32_t filterMode) {
  return filterMode != kFilterNone && filterMode != kFilterTransparent &&
         filterMode != kFilterAdditive;
}

RgbaImage PlaceholderAtAlpha(const TLayer& layer) {
  RgbaImage image = PlaceholderImage();
  // An animated or unset alpha counts as fully there.
  const float alpha = layer.AlphaStatic && layer.Alpha >= 0 ? std::min(layer.Alpha, 1.0f) : 1.0f;
  const auto value = static_cast<uint8_t>(std::lround(alpha * 255));
  for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = value;
  return image;
}

bool HasPixels(const RgbaImage& image) {
  return image.Width > 0 && image.Height > 0 &&
         image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 4;
}

}  // namespace

int32_t LayerTextureId(const Model& model, const TLayer& layer) {
  if (layer.TextureStatic) return ShownTextureId(layer);
  if (layer.TextureTrack < 0 ||
      static_cast<std::size_t>(layer.TextureTrack) >= model.Controllers.size()) {
    return -1;
  }
  const TController& track = model.Controllers[static_cast<std::size_t>(layer.TextureTrack)];
  if (track.Empty()) return -1;
  const float value = track.Value(0)[0];
  if (!std::isfinite(value) || std::abs(value) > 1e9f) return -1;
  return static_cast<int32_t>(std::lround(value));
}

std::optional<ComposedMaterial> BuildMaterialTexture(const Model& model,
                                                     const TexturePixels& pixels,
                                                     int32_t materialIndex) {
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= model.Materials.size()) {
    return std::nullopt;
  }
  std::vector<int32_t> ids;
  for (const TLayer& layer : model.Materials[static_cast<std::size_t>(materialIndex)].Layers) {
    ids.push_back(LayerTextureId(model, layer));
  }
  return BuildMaterialTexture(model, pixels, materialIndex, ids);
}

std::optional<ComposedMaterial> BuildMaterialTexture(const Model& model,
                                                     const TexturePixels& pixels,
                                                     int32_t materialIndex,
                                                     std::span<const int32_t> layerTextures) {
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= model.Materials.size()) {
    return std::nullopt;
  }
  const TMaterial& material = model.Materials[static_cast<std::size_t>(materialIndex)];
  if (material.Layers.empty() || layerTextures.size() != material.Layers.size()) {
    return std::nullopt;
  }
  std::vector<const RgbaImage*> layerPixels;
  int32_t width = 0;
  int32_t height = 0;
  bool wrapWidth = false;
  bool wrapHeight = false;
  // An HD material shows its diffuse layer alone; its other layers are maps
  // of normals, roughness and the like, no pictures to compose.
  const std::size_t shown = ShownLayerCount(model, material);
  for (const int32_t id : layerTextures.first(shown)) {
    if (id < 0 || static_cast<std::size_t>(id) >= pixels.size()) return std::nullopt;
    const RgbaImage& texture = pixels[static_cast<std::size_t>(id)];
    if (!HasPixels(texture)) return std::nullopt;
    layerPixels.push_back(&texture);
    width = std::max(width, texture.Width);
    height = std::max(height, texture.Height);
    if (static_cast<std::size_t>(id) < model.Textures.size()) {
      wrapWidth = wrapWidth || model.Textures[static_cast<std::size_t>(id)].WrapWidth;
      wrapHeight = wrapHeight || model.Textures[static_cast<std::size_t>(id)].WrapHeight;
    }
  }

  if (!IsAcceptableImageSize(width, height)) return std::nullopt;
  ComposedMaterial composed{BlankImage(width, height), kRenderAdditiveOnly,
                            static_cast<float>(width) / static_cast<float>(height), wrapWidth,
                            wrapHeight};
  for (std::size_t i = 0; i < shown; ++i) {
    const int32_t filterMode = material.Layers[i].FilterMode;
    // Added grey would light up the whole geoset; an absent glow adds
    // nothing, so a material of missing glows only composes to black.
    if (!IsKnownMode(filterMode) ||
        (filterMode == kFilterAdditive && IsPlaceholder(*layerPixels[i]))) {
      continue;
    }
    const TLayer& layer = material.Layers[i];
    if (IsPlaceholder(*layerPixels[i]) && IsBlendedMode(filterMode)) {
      // A missing texture of a blended layer shows as the placeholder at the
      // layer's own alpha, not as an opaque grey square.
      CombineLayer(filterMode, PlaceholderAtAlpha(layer), composed.Image);
    } else {
      CombineLayer(filterMode, *layerPixels[i], composed.Image);
    }
    composed.RenderMode = RenderModeAfter(filterMode, composed.RenderMode);
  }
  return composed;
}

}  // namespace tarkel
