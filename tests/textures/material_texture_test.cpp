#include "textures/material_texture.h"

#include <gtest/gtest.h>

#include "textures/replaceable_textures.h"

namespace tarkel {
namespace {

using Pixel = std::array<uint8_t, 4>;

RgbaImage Uniform(int32_t width, int32_t height, Pixel pixel) {
  RgbaImage image{width, height, {}};
  for (int32_t i = 0; i < width * height; ++i) {
    image.Pixels.insert(image.Pixels.end(), pixel.begin(), pixel.end());
  }
  return image;
}

TLayer Layer(int32_t filterMode, int32_t textureId) {
  TLayer layer;
  layer.FilterMode = filterMode;
  layer.TextureID = textureId;
  return layer;
}

Pixel At(const RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// A model of one material with `layers` and the pixels of its textures.
struct OneMaterial {
  OneMaterial(TexturePixels texturePixels, std::vector<TLayer> layers)
      : pixels(std::move(texturePixels)) {
    model.Textures.resize(pixels.size());
    model.Materials.emplace_back();
    model.Materials[0].Layers = std::move(layers);
  }
  std::optional<ComposedMaterial> Build(int32_t material = 0) const {
    return BuildMaterialTexture(model, pixels, material);
  }
  Model model;
  TexturePixels pixels;
};

TEST(MaterialTexture, TeamColourBlendedOverALargerTextureCoversBlocksAndKeepsItsDetail) {
  RgbaImage base = Uniform(256, 256, {10, 20, 30, 40});
  base.Pixels[(33 * 256 + 40) * 4] = 200;  // detail under the see-through team pixel
  RgbaImage team = TeamColorImage(TeamColor{1, 0, 0});
  ASSERT_EQ(team.Width, 8);
  team.Pixels[(1 * 8 + 1) * 4 + 3] = 0;  // one see-through team pixel: block 32..63
  const OneMaterial material({base, team}, {Layer(kFilterNone, 0), Layer(kFilterBlend, 1)});

  const auto composed = material.Build();
  ASSERT_TRUE(composed);
  const RgbaImage& canvas = composed->Image;
  EXPECT_EQ(canvas.Width, 256);
  EXPECT_EQ(canvas.Height, 256);
  EXPECT_EQ(composed->RenderMode, 3);
  EXPECT_EQ(composed->Aspect, 1.0f);
  EXPECT_EQ(At(canvas, 0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(canvas, 32, 32), (Pixel{10, 20, 30, 255}));
  EXPECT_EQ(At(canvas, 63, 63), (Pixel{10, 20, 30, 255}));
  EXPECT_EQ(At(canvas, 40, 33), (Pixel{200, 20, 30, 255}));  // computed per pixel, not per run
  EXPECT_EQ(At(canvas, 64, 63), (Pixel{255, 0, 0, 255}));
}

TEST(MaterialTexture, EachFilterModeCombinesAsItsTableSays) {
  struct Case {
    int32_t FilterMode;
    Pixel Layer;
    Pixel Want;
    int32_t WantRenderMode;
  };
  const Pixel base{100, 150, 200, 128};  // the first layer, Blend over the empty canvas
  const std::vector<Case> cases{
      {kFilterNone, {1, 2, 3, 4}, {1, 2, 3, 255}, 1},
      {kFilterTransparent, {1, 2, 3, 191}, {50, 75, 100, 128}, 2},
      {kFilterTransparent, {1, 2, 3, 192}, {1, 2, 3, 255}, 2},
      {kFilterBlend, {200, 0, 255, 64}, {88, 56, 139, 192}, 3},
      {kFilterAdditive, {200, 10, 0, 0}, {250, 85, 100, 255}, 3},
      {kFilterModulate, {0, 0, 0, 255}, {0, 0, 0, 255}, 3},
      {8, {0, 0, 0, 255}, {0, 0, 0, 255}, 3},
      {0, {0, 0, 0, 255}, {50, 75, 100, 128}, 3},  // unknown codes are skipped
      {42, {0, 0, 0, 255}, {50, 75, 100, 128}, 3},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const OneMaterial material({Uniform(2, 2, base), Uniform(2, 2, cases[n].Layer)},
                               {Layer(kFilterBlend, 0), Layer(cases[n].FilterMode, 1)});
    const auto composed = material.Build();
    ASSERT_TRUE(composed) << "case " << n;
    EXPECT_EQ(At(composed->Image, 1, 1), cases[n].Want) << "case " << n;
    EXPECT_EQ(composed->RenderMode, cases[n].WantRenderMode) << "case " << n;
  }
}

TEST(MaterialTexture, RenderModeFollowsTheLayers) {
  const auto renderMode = [](std::vector<int32_t> filterModes) {
    std::vector<TLayer> layers;
    for (const int32_t mode : filterModes) layers.push_back(Layer(mode, 0));
    const auto composed = OneMaterial({Uniform(1, 1, {1, 1, 1, 255})}, layers).Build();
    EXPECT_TRUE(composed);
    return composed ? composed->RenderMode : -1;
  };
  EXPECT_EQ(renderMode({kFilterAdditive}), 4);
  EXPECT_EQ(renderMode({kFilterTransparent}), 2);
  EXPECT_EQ(renderMode({kFilterNone, kFilterTransparent}), 1);
  EXPECT_EQ(renderMode({kFilterTransparent, kFilterNone}), 1);
  EXPECT_EQ(renderMode({kFilterNone, kFilterAddAlpha}), 3);
  EXPECT_EQ(renderMode({kFilterModulate2x, kFilterAdditive}), 3);
}

TEST(MaterialTexture, SizesThatDoNotDivideTakeTheNearestPixelAndSetTheAspect) {
  RgbaImage wide = Uniform(6, 2, {0, 0, 0, 255});
  RgbaImage stripes = Uniform(4, 1, {0, 0, 0, 255});
  for (int x = 0; x < 4; ++x) stripes.Pixels[x * 4] = static_cast<uint8_t>(10 * (x + 1));
  const auto composed =
      OneMaterial({wide, stripes}, {Layer(kFilterNone, 0), Layer(kFilterNone, 1)}).Build();
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->Aspect, 3.0f);
  std::vector<int> columns;
  for (int x = 0; x < 6; ++x) columns.push_back(At(composed->Image, x, 1)[0]);
  EXPECT_EQ(columns, (std::vector<int>{10, 10, 20, 30, 30, 40}));  // x · 4 div 6
}

TEST(MaterialTexture, AnimatedTextureIdsAndMissingPixels) {
  OneMaterial material({Uniform(1, 1, {1, 1, 1, 255}), Uniform(2, 1, {9, 9, 9, 255})},
                       {Layer(kFilterNone, 0)});
  Model& model = material.model;
  model.Materials[0].Layers[0].TextureStatic = false;
  model.Materials[0].Layers[0].TextureTrack = 0;
  model.Controllers.emplace_back();
  model.Controllers[0].AppendKey({0, {0.6f}});
  model.Controllers[0].AppendKey({10, {0.0f}});
  const auto composed = material.Build();
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->Image.Width, 2);  // the first key's 0.6 rounds to texture 1

  EXPECT_FALSE(BuildMaterialTexture(model, {}, 0));  // no pixels loaded yet
  material.pixels[1].Pixels.clear();
  EXPECT_FALSE(material.Build());
  model.Controllers[0].EraseKeys(0, 2);
  EXPECT_FALSE(material.Build());
  model.Materials[0].Layers[0] = Layer(kFilterNone, 5);  // no such texture
  EXPECT_FALSE(material.Build());
  EXPECT_FALSE(material.Build(1));
  model.Materials[0].Layers.clear();
  EXPECT_FALSE(material.Build());
}

// An HD material shows its diffuse texture alone: its other layers (normal,
// ORM and other maps) are neither composed nor needed; from version 1100 the
// diffuse texture is the layer's slot-0 texture.
TEST(MaterialTexture, HdMaterialsShowTheirDiffuseTextureAlone) {
  const RgbaImage diffuse = Uniform(1, 1, {200, 100, 50, 255});
  struct Case {
    const char* Name;
    int32_t Version;
    std::vector<TLayer> Layers;
  };
  TLayer listed = Layer(kFilterNone, 1);
  listed.ShaderTypeId = 1;
  listed.Textures = {{1, 1, -1}, {0, 0, -1}};  // the normal map first, then the diffuse
  const Case cases[] = {
      {"version 1000: diffuse and normal layers",
       1000,
       {Layer(kFilterNone, 0), Layer(kFilterAdditive, 1)}},
      {"version 1100: one layer with a texture list", 1100, {listed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Texture 1, the normal map, has no pixels: composing it would fail.
    OneMaterial material({diffuse, RgbaImage{}}, c.Layers);
    material.model.FormatVersion = c.Version;
    material.model.Materials[0].Shader = c.Version < 1100 ? "Shader_HD_DefaultUnit" : "";
    const auto composed = material.Build();
    ASSERT_TRUE(composed);
    EXPECT_EQ(At(composed->Image, 0, 0), (Pixel{200, 100, 50, 255}));
    // The same layers in a classic material compose every layer.
    material.model.Materials[0].Shader.clear();
    material.model.Materials[0].Layers[0].ShaderTypeId = 0;
    if (c.Version < 1100) {
      EXPECT_FALSE(material.Build());
    }
  }
}

// A flipbook's picture at a frame: the layers' textures given, one id each;
// the picture repeats along the axes a texture of its layers wraps along.
TEST(MaterialTexture, GivenTexturesComposeAndTheirWrapFlagsCarryOver) {
  OneMaterial material(
      {Uniform(1, 1, {1, 1, 1, 255}), Uniform(1, 1, {9, 9, 9, 255}), Uniform(1, 1, {0, 0, 0, 255})},
      {Layer(kFilterNone, 0), Layer(kFilterAdditive, 2)});
  Model& model = material.model;
  model.Textures[1].WrapWidth = true;
  model.Textures[2].WrapHeight = true;
  struct Case {
    std::vector<int32_t> Textures;
    bool Composed;
    Pixel Colour;
    bool WrapWidth, WrapHeight;
  };
  const std::vector<Case> cases{
      {{0, 2}, true, {1, 1, 1, 255}, false, true},
      {{1, 2}, true, {9, 9, 9, 255}, true, true},
      {{1, 0}, true, {10, 10, 10, 255}, true, false},
      {{1}, false, {}, false, false},        // not one per layer
      {{1, 2, 0}, false, {}, false, false},  // not one per layer
      {{3, 2}, false, {}, false, false},     // no such texture
  };
  for (const Case& c : cases) {
    const auto composed = BuildMaterialTexture(model, material.pixels, 0, c.Textures);
    ASSERT_EQ(composed.has_value(), c.Composed) << c.Textures.size() << " ids";
    if (!composed) continue;
    EXPECT_EQ(At(composed->Image, 0, 0), c.Colour);
    EXPECT_EQ(composed->WrapWidth, c.WrapWidth);
    EXPECT_EQ(composed->WrapHeight, c.WrapHeight);
  }
}

// Missing textures: an additive glow adds nothing, a blended layer shows the
// grey placeholder at its own alpha instead of as an opaque square.
TEST(MaterialTexture, PlaceholdersOfMissingTexturesFadeOrVanish) {
  struct Case {
    int32_t FilterMode;
    float Alpha;  // the layer's static alpha; -1 = not given
    Pixel Want;
  };
  const Case cases[] = {
      {kFilterAdditive, -1, {0, 0, 0, 0}},
      {kFilterBlend, 0.5f, {100, 100, 100, 128}},
      {kFilterBlend, -1, {200, 200, 200, 255}},
      {kFilterModulate, 0.25f, {50, 50, 50, 64}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TLayer layer = Layer(cases[i].FilterMode, 0);
    layer.Alpha = cases[i].Alpha;
    OneMaterial material({PlaceholderImage()}, {layer});
    const auto composed = material.Build();
    ASSERT_TRUE(composed) << "case " << i;
    EXPECT_EQ(At(composed->Image, 3, 3), cases[i].Want) << "case " << i;
  }
}

}  // namespace
}  // namespace tarkel
