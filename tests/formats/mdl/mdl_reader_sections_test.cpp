// The model header, sequences, global sequences, textures, materials, texture
// animations and tracks.

#include <gtest/gtest.h>

#include <cmath>

#include "formats/mdl/mdl_read_support.h"

namespace tarkel {
namespace {

// The header name keeps its case. MinimumExtent, MaximumExtent and BoundsRadius go into
// ModelExtent. An AnimationFile entry is accepted, and none of the checked fields change because
// of it.
TEST(MdlReadHeader, ModelNameBlendTimeAndExtentAsWritten) {
  const Model model = MustReadModel(R"(
Version { FormatVersion 800, }
Model "MixedCase Name" {
  BlendTime 175,
  MinimumExtent { -1.5, -2, 0 },
  MaximumExtent { 1.5, 2, 3.25 },
  BoundsRadius 4.5,
  AnimationFile "ignored.mdl",
})");
  EXPECT_EQ(model.ModelName, "MixedCase Name");
  EXPECT_EQ(model.BlendTime, 175);
  EXPECT_EQ(model.ModelExtent.MinimumExtent, (Vec3{-1.5f, -2, 0}));
  EXPECT_EQ(model.ModelExtent.MaximumExtent, (Vec3{1.5f, 2, 3.25f}));
  EXPECT_EQ(model.ModelExtent.BoundsRadius, 4.5f);
}

// Without a Version block the file still reads, and the Model block's name is still taken.
TEST(MdlReadHeader, FileWithoutVersionIsReadAsVersion800) {
  const Model model = MustReadModel(R"(Model "NoVersion" { BlendTime 150, })");
  EXPECT_EQ(model.ModelName, "NoVersion");
}

// Stand sets every field. Walk sets only Interval, so it has Rarity 0, MoveSpeed 0, looping and a
// default extent. Rare checks that Rarity is read on a later sequence too.
TEST(MdlReadSequences, FieldsAndDefaults) {
  const Model model = MustReadModel(R"(
Sequences 3 {
  Anim "Stand Ready" {
    Interval { 100, 16777217 },
    NonLooping,
    Rarity 2.5,
    MoveSpeed 4.56,
    MinimumExtent { -1, -2, -3 },
    MaximumExtent { 1, 2, 3 },
    BoundsRadius 7.89,
  }
  Anim "Walk" { Interval { 0, 0 }, }
  Anim "Rare" { Interval { 1, 2 }, Rarity 3.5, }
})");
  ASSERT_EQ(model.Sequences.size(), 3u);
  const TSequence& stand = model.Sequences[0];
  EXPECT_EQ(stand.Name, "Stand Ready");
  EXPECT_EQ(stand.IntervalStart, 100);
  EXPECT_EQ(stand.IntervalEnd, 16777217);  // integers are read exactly
  EXPECT_TRUE(stand.NonLooping);
  EXPECT_EQ(stand.Rarity, 2.5f);
  EXPECT_EQ(stand.MoveSpeed, 4.56f);
  EXPECT_EQ(stand.Extent.MaximumExtent, (Vec3{1, 2, 3}));
  EXPECT_EQ(stand.Extent.BoundsRadius, 7.89f);
  const TSequence& walk = model.Sequences[1];
  EXPECT_EQ(walk.Rarity, 0);
  EXPECT_EQ(walk.MoveSpeed, 0);
  EXPECT_FALSE(walk.NonLooping);
  // A sequence with no extent entries compares equal to a default TExtent.
  EXPECT_EQ(walk.Extent, TExtent{});
  EXPECT_EQ(model.Sequences[2].Rarity, 3.5f);
}

// Each Duration is kept in order. A zero is stored, not dropped.
TEST(MdlReadGlobalSequences, DurationsAreKeptAsReadZeroToo) {
  const Model model = MustReadModel("GlobalSequences 3 { Duration 0, Duration 123, Duration 9, }");
  EXPECT_EQ(model.GlobalSequences, (std::vector<int32_t>{0, 123, 9}));
}

// A Bitmap with no Image gets an empty path but keeps its slot, so later texture indices stay in
// line. The wrap flags are set one by one.
TEST(MdlReadTextures, PathsKeepCaseAndBlocksWithoutImageStayInPlace) {
  const Model model = MustReadModel(R"(
Textures 3 {
  Bitmap { ReplaceableId 1, }
  Bitmap {
    Image "Textures\Footman\MixedCase.BLP",
    WrapWidth,
    WrapHeight,
  }
  Bitmap { Image "", ReplaceableId 2, WrapHeight, }
})");
  ASSERT_EQ(model.Textures.size(), 3u);
  EXPECT_EQ(model.Textures[0].Image, "");
  EXPECT_EQ(model.Textures[0].ReplaceableId, 1);
  EXPECT_EQ(model.Textures[1].Image, "Textures\\Footman\\MixedCase.BLP");
  EXPECT_TRUE(model.Textures[1].WrapWidth);
  EXPECT_TRUE(model.Textures[1].WrapHeight);
  // With no ReplaceableId entry the field is 0.
  EXPECT_EQ(model.Textures[1].ReplaceableId, 0);
  EXPECT_FALSE(model.Textures[2].WrapWidth);
  EXPECT_TRUE(model.Textures[2].WrapHeight);
}

// Each word is spliced into a one-layer material. Matching ignores case, so MODULATE2X still gives
// kFilterModulate2x, and the unknown word Sparkle leaves FilterMode at 0.
TEST(MdlReadMaterials, FilterModeWords) {
  const struct {
    const char* word;
    int32_t mode;
  } cases[] = {
      {"None", kFilterNone},
      {"Transparent", kFilterTransparent},
      {"Blend", kFilterBlend},
      {"Additive", kFilterAdditive},
      {"AddAlpha", kFilterAddAlpha},
      {"Modulate", kFilterModulate},
      {"Modulate2x", kFilterModulate2x},
      {"MODULATE2X", kFilterModulate2x},
      {"Sparkle", 0},
  };
  for (const auto& c : cases) {
    const Model model = MustReadModel(std::string("Materials 1 { Material { Layer { FilterMode ") +
                                      c.word + ", } } }");
    ASSERT_EQ(model.Materials.size(), 1u);
    ASSERT_EQ(model.Materials[0].Layers.size(), 1u);
    EXPECT_EQ(model.Materials[0].Layers[0].FilterMode, c.mode) << c.word;
  }
}

// The first material sets all of its flags and a layer with every layer flag. Its second layer
// names only FilterMode None. The empty Material must equal a default TMaterial.
TEST(MdlReadMaterials, MaterialAndLayerFieldsWithDefaults) {
  const Model model = MustReadModel(R"(
Materials 2 {
  Material {
    ConstantColor,
    SortPrimsFarZ,
    FullResolution,
    PriorityPlane 3,
    Layer {
      FilterMode Blend,
      Unshaded, TwoSided, Unfogged, SphereEnvMap, NoDepthTest, NoDepthSet,
      static TextureID 2,
      TVertexAnimId 1,
      CoordId 0,
      static Alpha 0,
    }
    Layer { FilterMode None, }
  }
  Material { }
})");
  ASSERT_EQ(model.Materials.size(), 2u);
  const TMaterial& first = model.Materials[0];
  EXPECT_TRUE(first.ConstantColor && first.SortPrimsFarZ && first.FullResolution);
  EXPECT_EQ(first.PriorityPlane, 3);
  ASSERT_EQ(first.Layers.size(), 2u);
  const TLayer& layer = first.Layers[0];
  EXPECT_TRUE(layer.Unshaded && layer.TwoSided && layer.Unfogged && layer.SphereEnvMap &&
              layer.NoDepthTest && layer.NoDepthSet);
  EXPECT_EQ(layer.TextureID, 2);
  EXPECT_TRUE(layer.TextureStatic);
  EXPECT_EQ(layer.TVertexAnimId, 1);
  EXPECT_EQ(layer.CoordId, 0);
  EXPECT_EQ(layer.Alpha, 0);  // a static alpha of 0 is kept
  EXPECT_TRUE(layer.AlphaStatic);
  // The expected layer differs from a default TLayer only in FilterMode, and the whole struct is
  // compared with operator==.
  TLayer defaulted;
  defaulted.FilterMode = kFilterNone;
  EXPECT_EQ(first.Layers[1], defaulted);  // every other field at its default
  EXPECT_EQ(model.Materials[1], TMaterial{});
}

// When TextureID and Alpha are tracks, each field keeps the key count written in the text (2 and
// 3). The track index goes into TextureTrack and AlphaTrack, in text order, so they are 0 and 1.
TEST(MdlReadMaterials, AnimatedTextureIdAndAlphaKeepTheKeyCountBesideTheirTracks) {
  const Model model = MustReadModel(R"(
Materials 1 { Material { Layer {
  FilterMode Additive,
  TextureID 2 {
    DontInterp,
    0: 1,
    100: 0,
  }
  Alpha 3 {
    Linear,
    0: 0,
    50: 0.5,
    100: 1,
  }
} } })");
  const TLayer& layer = model.Materials[0].Layers[0];
  EXPECT_FALSE(layer.TextureStatic);
  EXPECT_EQ(layer.TextureID, 2);
  EXPECT_EQ(layer.TextureTrack, 0);
  EXPECT_FALSE(layer.AlphaStatic);
  EXPECT_EQ(layer.Alpha, 3);
  EXPECT_EQ(layer.AlphaTrack, 1);
  ASSERT_EQ(model.Controllers.size(), 2u);
  EXPECT_EQ(model.Controllers[0].ComponentCount(), 1);
  // Key 1 of the alpha track is its frame-50 key, with value 0.5.
  EXPECT_EQ(model.Controllers[1].Key(1).Value[0], 0.5f);
}

// Each TVertexAnim field takes the next controller index across blocks, so the second anim's
// Scaling is 2. Rotation has four components and Translation three. A field with no track stays at
// -1.
TEST(MdlReadTextureAnims, TracksWithTheirComponentCounts) {
  const Model model = MustReadModel(R"(
TextureAnims 2 {
  TVertexAnim {
    Rotation 1 { Linear, 0: { 0, 0, 0, 1 }, }
    Translation 1 { Linear, 0: { 1, 2, 3 }, }
  }
  TVertexAnim { Scaling 1 { DontInterp, 5: { 2, 2, 2 }, } }
})");
  ASSERT_EQ(model.TextureAnims.size(), 2u);
  EXPECT_EQ(model.TextureAnims[0].RotationTrack, 0);
  EXPECT_EQ(model.TextureAnims[0].TranslationTrack, 1);
  EXPECT_EQ(model.TextureAnims[0].ScalingTrack, -1);
  EXPECT_EQ(model.TextureAnims[1].ScalingTrack, 2);
  EXPECT_EQ(model.Controllers[0].ComponentCount(), 4);
  EXPECT_EQ(model.Controllers[1].ComponentCount(), 3);
  // The scaling track's only key is at frame 5.
  EXPECT_EQ(model.Controllers[2].Frame(0), 5);
}

// One track in a bone, read on its own.
TController ReadBoneTranslation(const std::string& track) {
  // The track goes into a bone with only an ObjectId, so this Translation should be the model's
  // only controller.
  const Model model = MustReadModel("Bone \"b\" { ObjectId 0, Translation " + track + " }");
  // With any other controller count, the helper records a non-fatal failure and returns a default
  // TController, so the caller's checks still run.
  if (model.Controllers.size() != 1) {
    ADD_FAILURE() << "no track in: " << track;
    return {};
  }
  return model.Controllers[0];
}

// The interpolation word and GlobalSeqId may stand before, between or after keys, in any case, as
// "linear" shows. The Bezier case has no GlobalSeqId and gets -1, and its InTan and OutTan entries
// do not count as keys.
TEST(MdlReadTracks, InterpolationAndGlobalSequenceWhereverTheyStand) {
  const struct {
    const char* text;
    int32_t interp;
    int32_t globalSeqId;
  } cases[] = {
      {"2 { DontInterp, GlobalSeqId 0, 0: {1,2,3}, 200: {4,5,6}, }", kDontInterp, 0},
      {"2 { Linear, 0: {1,2,3}, 200: {4,5,6}, GlobalSeqId 3, }", kLinear, 3},
      {"2 { 0: {1,2,3}, GlobalSeqId 1, 200: {4,5,6}, linear, }", kLinear, 1},
      {"2 { Bezier, 0: {1,2,3}, InTan {0,0,0}, OutTan {0,0,0}, 200: {4,5,6}, InTan {0,0,0}, "
       "OutTan {0,0,0}, }",
       kBezier, -1},
  };
  for (const auto& c : cases) {
    const TController track = ReadBoneTranslation(c.text);
    EXPECT_EQ(track.InterpType(), c.interp) << c.text;
    EXPECT_EQ(track.GlobalSeqId, c.globalSeqId) << c.text;
    EXPECT_EQ(track.ComponentCount(), 3) << c.text;
    ASSERT_EQ(track.KeyCount(), 2u) << c.text;
    EXPECT_EQ(track.Frame(1), 200) << c.text;
    // Values sit in a four-slot array, so a three-component key leaves the last slot at 0.
    EXPECT_EQ(track.Key(1).Value, (std::array<float, 4>{4, 5, 6, 0})) << c.text;
  }
}

// Hermite keys keep the InTan and OutTan that follow them. Linear keys parse the same entries but
// leave both arrays zero.
TEST(MdlReadTracks, HermiteKeysCarryTheirTangentsAndLinearKeysDropThem) {
  const TController hermite = ReadBoneTranslation(R"(1 {
    Hermite,
    10: { 1, 2, 3 },
      InTan { 4, 5, 6 },
      OutTan { 7, 8, 9 },
  })");
  ASSERT_EQ(hermite.KeyCount(), 1u);
  EXPECT_EQ(hermite.Key(0).InTan, (std::array<float, 4>{4, 5, 6, 0}));
  EXPECT_EQ(hermite.Key(0).OutTan, (std::array<float, 4>{7, 8, 9, 0}));

  const TController linear =
      ReadBoneTranslation("1 { Linear, 10: {1,2,3}, InTan {4,5,6}, OutTan {7,8,9}, }");
  EXPECT_EQ(linear.Key(0).InTan, (std::array<float, 4>{}));
  EXPECT_EQ(linear.Key(0).OutTan, (std::array<float, 4>{}));
}

// Numbers come in many forms: zero-padded and capital-E exponents, a leading or trailing dot, an
// explicit plus sign, negative zero, INF, -1.#IND read as NaN, and 1e-50. Frames may be above 2^24
// or negative.
TEST(MdlReadTracks, NumbersAreReadWhole) {
  const TController track = ReadBoneTranslation(
      "3 { Linear, 16777217: { 1.5e-005, -2E+3, .5 }, -7: { 1., +4, -0 }, 3: { INF, -1.#IND, 1e-50 "
      "}, }");
  ASSERT_EQ(track.KeyCount(), 3u);
  EXPECT_EQ(track.Frame(0), 16777217);
  EXPECT_EQ(track.Key(0).Value[0], 1.5e-5f);
  EXPECT_EQ(track.Key(0).Value[1], -2000);
  EXPECT_EQ(track.Key(0).Value[2], 0.5f);
  EXPECT_EQ(track.Frame(1), -7);
  EXPECT_EQ(track.Key(1).Value[0], 1);
  EXPECT_EQ(track.Key(1).Value[1], 4);
  EXPECT_TRUE(std::isinf(track.Key(2).Value[0]));
  EXPECT_TRUE(std::isnan(track.Key(2).Value[1]));
  // 1e-50 is below the smallest positive float, so it reads as 0.
  EXPECT_EQ(track.Key(2).Value[2], 0);
}

// A count of 0 with no keys gives an empty track. A count of 1 followed by two keys keeps both, so
// the declared count is not a limit.
TEST(MdlReadTracks, ZeroKeysAndMoreKeysThanCountedAreKept) {
  EXPECT_TRUE(ReadBoneTranslation("0 { Linear, }").Empty());
  EXPECT_EQ(ReadBoneTranslation("1 { Linear, 0: {0,0,0}, 9: {1,1,1}, }").KeyCount(), 2u);
}

// Controller indices run across the whole model in text order: bone a's Rotation is 0, its
// Translation is 1, and bone b's Visibility is 2.
TEST(MdlReadTracks, ControllersFollowTheOrderOfTheText) {
  const Model model = MustReadModel(R"(
Bone "a" { Rotation 1 { Linear, 0: {0,0,0,1}, } Translation 1 { Linear, 0: {0,0,0}, } }
Bone "b" { Visibility 1 { DontInterp, 0: 1, } })");
  EXPECT_EQ(model.Bones[0].Node.RotationTrack, 0);
  EXPECT_EQ(model.Bones[0].Node.TranslationTrack, 1);
  EXPECT_EQ(model.Bones[1].VisibilityTrack, 2);
  EXPECT_EQ(model.Controllers[2].ComponentCount(), 1);
}

}  // namespace
}  // namespace tarkel
