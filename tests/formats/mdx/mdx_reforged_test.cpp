// Reforged versions (900 to 1200): small files of each version, built byte
// by byte, read into their fields and written back as they were; damaged
// ones are refused with an error that says what is wrong.

#include <gtest/gtest.h>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_reforged_fixtures.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"

namespace tarkel {
namespace {

using mdx_test::Bytes;
using mdx_test::FirstDifference;
namespace fixtures = mdx_test::reforged;

// Reads the bytes, checks that writing the model gives the same bytes back and returns the model.
// EXPECT is used because ASSERT cannot return a value; on failure an empty Model is returned, so
// the callers' later checks fail instead of reading the empty Expected.
Model ReadBack(const std::string& bytes) {
  const Expected<LoadedModel> loaded = ReadMdxBytes(bytes, "hd.mdx");
  EXPECT_TRUE(loaded.has_value()) << Describe(loaded.error());
  if (!loaded) return {};
  EXPECT_EQ(FirstDifference(MdxBytes(loaded->Value), bytes), "same");
  return loaded->Value;
}

TEST(MdxReforged, EachVersionWritesBackItsOwnBytes) {
  // Each version the fixtures build; FormatVersion must echo what the VERS chunk held.
  for (const int32_t version : {900, 1000, 1100, 1200}) {
    SCOPED_TRACE(version);
    const Model model = ReadBack(fixtures::File(version));
    EXPECT_EQ(model.FormatVersion, version);
  }
}

TEST(MdxReforged, Version900MaterialsGeosetsAndNewChunks) {
  const Model model = ReadBack(fixtures::File(900));
  ASSERT_EQ(model.Materials.size(), 1u);
  const TMaterial& material = model.Materials[0];
  EXPECT_EQ(material.Shader, "Shader_HD_DefaultUnit");
  EXPECT_EQ(material.ShaderTail, "old");
  ASSERT_EQ(material.Layers.size(), 1u);
  const TLayer& layer = material.Layers[0];
  // The layer holds a KMTE track, so the gain is not static, and key 0 of the track holds 0.75 as
  // written.
  EXPECT_FALSE(layer.EmissiveGainStatic);
  ASSERT_GE(layer.EmissiveGainTrack, 0);
  EXPECT_EQ(model.Controllers.at(layer.EmissiveGainTrack).Value(0)[0], 0.75f);

  ASSERT_EQ(model.Geosets.size(), 2u);
  const TGeoset& coarse = model.Geosets[0];
  EXPECT_EQ(coarse.LevelOfDetail, -1);
  EXPECT_EQ(coarse.LevelName, "Far");
  // Everything after the first NUL, inner NUL included, is kept, hence a three-byte string.
  EXPECT_EQ(coarse.LevelNameTail, std::string("x\0y", 3));
  EXPECT_TRUE(coarse.HasTangents);
  // Three tangents of four floats each.
  EXPECT_EQ(coarse.Tangents.size(), 12u);
  EXPECT_FALSE(coarse.HasSkinWeights);
  const TGeoset& fine = model.Geosets[1];
  EXPECT_EQ(fine.LevelOfDetail, 1);
  EXPECT_FALSE(fine.HasTangents);
  EXPECT_TRUE(fine.HasSkinWeights);
  EXPECT_EQ(fine.SkinWeights.size(), 24u);
  // Index 4 is the first byte the fixture sets to 255.
  EXPECT_EQ(fine.SkinWeights[4], 255);

  ASSERT_EQ(model.PopcornEmitters.size(), 1u);
  const TPopcornEmitter& corn = model.PopcornEmitters[0];
  EXPECT_EQ(corn.Node.Name, "Sparks");
  EXPECT_EQ(corn.Node.ObjectId, 1);
  EXPECT_EQ(corn.Node.Parent, 0);
  // The path stops at its first NUL; the bytes after it are kept as PathTail.
  EXPECT_EQ(corn.Path, "Effects\\Sparks.pkb");
  EXPECT_EQ(corn.PathTail, "junk");
  EXPECT_EQ(corn.AnimVisibilityGuide, "stand");
  EXPECT_TRUE(corn.Unshaded);
  // The fixture writes a track for each of these, so none is static.
  EXPECT_FALSE(corn.LifeSpanStatic || corn.EmissionRateStatic || corn.SpeedStatic ||
               corn.ColorStatic || corn.AlphaStatic);
  EXPECT_GE(corn.VisibilityTrack, 0);

  ASSERT_EQ(model.FaceEffects.size(), 1u);
  EXPECT_EQ(model.FaceEffects[0].Target, "Head");
  EXPECT_EQ(model.FaceEffects[0].Path, "Face\\Hero.facefx");
  ASSERT_EQ(model.BindPose.size(), 2u);
  // The last float of the second matrix, which the fixture sets to 5.
  EXPECT_EQ(model.BindPose[1][11], 5.0f);
}

TEST(MdxReforged, Version1000LayersCarryFresnelValuesAndTracks) {
  const Model model = ReadBack(fixtures::File(1000));
  const TLayer& layer = model.Materials.at(0).Layers.at(0);
  // The emissive value written by Fresnel(0.5f).
  EXPECT_EQ(layer.EmissiveGain, 0.5f);
  EXPECT_FALSE(layer.FresnelColorStatic);
  EXPECT_FALSE(layer.FresnelOpacityStatic);
  EXPECT_FALSE(layer.FresnelTeamColorStatic);
  ASSERT_GE(layer.FresnelColorTrack, 0);
  // Colours keep the model's order, the reverse of the file's.
  const auto colour = model.Controllers.at(layer.FresnelColorTrack).Value(0);
  // The fixture wrote 0.1, 0.2 and 0.3, so reversed the first is 0.3 and the last 0.1.
  EXPECT_EQ(colour[0], 0.3f);
  EXPECT_EQ(colour[2], 0.1f);
  // Version 1000 still carries the shader name.
  EXPECT_EQ(model.Materials[0].Shader, "Shader_HD_DefaultUnit");
}

TEST(MdxReforged, Version1100LayerTexturesKeepEveryEntry) {
  const Model model = ReadBack(fixtures::File(1100));
  // 1100 materials have no shader name field.
  EXPECT_EQ(model.Materials.at(0).Shader, "");
  const TLayer& layer = model.Materials[0].Layers.at(0);
  EXPECT_EQ(layer.ShaderTypeId, 1);
  ASSERT_EQ(layer.Textures.size(), 6u);
  EXPECT_EQ(layer.Textures[0].TextureID, 0);
  EXPECT_EQ(layer.Textures[3].TextureID, -1);
  EXPECT_EQ(layer.Textures[5].Slot, 7);  // as stored, not the entry's place
  EXPECT_EQ(layer.Textures[0].TextureTrack, -1);
  ASSERT_GE(layer.Textures[2].TextureTrack, 0);
  // The KMTF track of the third entry was written with two keys.
  EXPECT_EQ(model.Controllers.at(layer.Textures[2].TextureTrack).KeyCount(), 2u);
  // A track tag no version knows stays, with what follows it, as read.
  EXPECT_EQ(layer.Mdx.Tail.substr(0, 4), "KZZZ");
}

TEST(MdxReforged, Version1200LightsCarryTheirShadowIntensity) {
  const Model model = ReadBack(fixtures::File(1200));
  ASSERT_EQ(model.Lights.size(), 1u);
  EXPECT_EQ(model.Lights[0].AmbIntensity, 0.25f);
  EXPECT_EQ(model.Lights[0].ShadowIntensity, 0.625f);
}

TEST(MdxReforged, OtherVersionsAreRefusedNamingTheirVersion) {
  // The file holds only a VERS chunk, so the refusal must come from the version check alone, and
  // its detail must name the version.
  for (const int32_t version : {700, 850, 1300}) {
    SCOPED_TRACE(version);
    Bytes file;
    file.Tag("MDLX").Chunk("VERS", Bytes().I32(version));
    const Expected<LoadedModel> loaded = ReadMdxBytes(file.Str(), "other.mdx");
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error().Kind, FormatErrorKind::UnsupportedVersion);
    EXPECT_NE(loaded.error().Detail.find("version " + std::to_string(version)), std::string::npos)
        << loaded.error().Detail;
  }
}

TEST(MdxReforged, DamagedBlocksAreRefusedWithoutReadingPastThem) {
  struct Case {
    const char* Name;
    std::string File;
    FormatErrorKind Kind;
    const char* Detail;  // part of the error's detail
  };
  const Case cases[] = {
      {"bind pose count beyond the chunk", fixtures::BindPoseCountBeyondChunk(),
       FormatErrorKind::CountTooLarge, "bind pose matrices"},
      {"skin weights for other vertices", fixtures::SkinOfWrongSize(),
       FormatErrorKind::BadReference, "SKIN holds 16 bytes"},
      {"tangents for other vertices", fixtures::TangentsOfWrongCount(),
       FormatErrorKind::BadReference, "2 tangents for 3 vertices"},
      {"huge layer texture count", fixtures::HugeLayerTextureCount(),
       FormatErrorKind::CountTooLarge, "layer textures"},
      {"layer shorter than its fixed part", fixtures::ShortLayer(), FormatErrorKind::UnexpectedEnd,
       "fixed part of a version-1000 layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An exact-size copy, so that a read past the end is an ASan finding.
    const std::vector<char> exact(c.File.begin(), c.File.end());
    const Expected<LoadedModel> loaded =
        ReadMdxBytes(std::string_view(exact.data(), exact.size()), "damaged.mdx");
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error().Kind, c.Kind) << Describe(loaded.error());
    // Only part of the detail is matched, so wording around the named item may change.
    EXPECT_NE(loaded.error().Detail.find(c.Detail), std::string::npos) << loaded.error().Detail;
  }
}

}  // namespace
}  // namespace tarkel
