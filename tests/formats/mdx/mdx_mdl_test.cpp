// Converting between the two model formats: a model goes through the other
// format and comes back the same wherever both formats can hold it.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "corpus_models.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_reforged_fixtures.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "missing_files.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

using mdx_test::CorpusFiles;
using mdx_test::CorpusFolder;
using mdx_test::FirstDifference;

// MDX files that do not come back through MDL, and why.
const std::map<std::string, std::string> kMdlCannotHold = {
    {"dbz-tribute-reforged__dbz-tribute-reforged__maps__Tribute_Reforged.w3x__RotkP-Tournament-"
     "main1.mdx",
     "a sequence name holds a double quote, which quoted MDL text cannot hold"},
};

// The model without what only MDX files carry: their layout and the odd
// details of their records. The order of a record's tracks MDL keeps too.
Model WithoutMdxDetails(Model model) {
  model.MdxLayout = {};
  // Bytes after the terminators of fixed-width strings.
  for (auto& material : model.Materials) material.ShaderTail.clear();
  for (auto& geoset : model.Geosets) geoset.LevelNameTail.clear();
  for (auto& emitter : model.PopcornEmitters) emitter.PathTail = emitter.GuideTail = {};
  for (auto& effect : model.FaceEffects) effect.TargetTail = effect.PathTail = {};
  // The id stored beside a layer texture's own track.
  for (auto& material : model.Materials) {
    for (auto& layer : material.Layers) {
      for (auto& texture : layer.Textures) {
        if (texture.TextureTrack >= 0) texture.TextureID = 0;
      }
    }
  }
  auto clear = [](auto& records) {
    for (auto& record : records) {
      TMdxExtras kept;
      kept.TracksInIndexOrder = record.Mdx.TracksInIndexOrder;
      record.Mdx = kept;
    }
  };
  for (auto& material : model.Materials) clear(material.Layers);
  clear(model.TextureAnims);
  clear(model.GeosetAnims);
  clear(model.Bones);
  clear(model.Helpers);
  clear(model.Lights);
  clear(model.Attachments);
  clear(model.ParticleEmitters);
  clear(model.ParticleEmitters2);
  clear(model.PopcornEmitters);
  clear(model.RibbonEmitters);
  clear(model.Cameras);
  clear(model.EventObjects);
  clear(model.CollisionShapes);
  return model;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The first line of `before` that `after` does not hold in the same order,
// or "" when `after` holds all of them.
std::string FirstLineMissing(const std::string& before, const std::string& after) {
  const auto kept = Lines(after);
  std::size_t at = 0;
  for (const auto& line : Lines(before)) {
    while (at < kept.size() && kept[at] != line) ++at;
    if (at == kept.size()) return line;
    ++at;
  }
  return "";
}

TEST(MdxMdl, CorpusMdxFilesComeBackThroughMdl) {
  const auto files = CorpusFiles(CorpusFolder());
  if (files.empty()) TARKEL_SKIP_MISSING(CorpusFolder().string());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Expected<LoadedModel> fromMdx = ReadMdx(path.string());
    if (!testing::ReadAsListed(path, fromMdx)) continue;
    const Expected<LoadedModel> fromMdl = ReadMdlText(MdlText(fromMdx->Value), name + ".mdl");
    ASSERT_TRUE(fromMdl.has_value()) << Describe(fromMdl.error());
    const std::string difference =
        FirstDifference(MdxBytes(fromMdl->Value), MdxBytes(WithoutMdxDetails(fromMdx->Value)));
    if (kMdlCannotHold.count(name)) {
      EXPECT_NE(difference, "same") << "now the same: drop it from the exceptions";
    } else {
      EXPECT_EQ(difference, "same");
    }
  }
}

// Values a reader once took for "not given" are held as read and come back
// from both formats.
TEST(MdxMdl, ValuesLikeNotGivenMarkersComeBackFromBothFormats) {
  Model model = mdx_test::EveryKind();
  model.Materials[0].PriorityPlane = -1;
  model.Materials[0].Layers[0].Alpha = -1;
  model.Materials[0].Layers[0].CoordId = -1;
  model.ParticleEmitters2[0].PriorityPlane = -1;
  model.GeosetAnims[0].Alpha = -1;
  model.GeosetAnims[0].Color = {0, 0, 0};
  model.GlobalSequences.push_back(0);
  model.Sequences[0].MoveSpeed = 230.66f;
  model.Sequences[0].Rarity = -1;
  model.Lights[0].AttenuationStart = -1;
  model.Lights[0].AmbColor = {-1, -1, -1};
  const std::string bytes = MdxBytes(model);
  auto expectHeld = [](const Model& read) {
    EXPECT_EQ(read.Materials[0].PriorityPlane, -1);
    EXPECT_EQ(read.Materials[0].Layers[0].Alpha, -1);
    EXPECT_EQ(read.Materials[0].Layers[0].CoordId, -1);
    EXPECT_EQ(read.ParticleEmitters2[0].PriorityPlane, -1);
    EXPECT_EQ(read.GeosetAnims[0].Alpha, -1);
    EXPECT_EQ(read.GeosetAnims[0].Color, (Vec3{0, 0, 0}));
    EXPECT_TRUE(read.GeosetAnims[0].ColorGiven);
    EXPECT_EQ(read.GlobalSequences.back(), 0);
    EXPECT_EQ(read.Sequences[0].MoveSpeed, 230.66f);
    EXPECT_EQ(read.Sequences[0].Rarity, -1);
    EXPECT_EQ(read.Lights[0].AttenuationStart, -1);
    EXPECT_EQ(read.Lights[0].AmbColor, (Vec3{-1, -1, -1}));
  };
  const Expected<LoadedModel> fromMdx = ReadMdxBytes(bytes, "held.mdx");
  ASSERT_TRUE(fromMdx.has_value()) << Describe(fromMdx.error());
  expectHeld(fromMdx->Value);
  EXPECT_EQ(FirstDifference(MdxBytes(fromMdx->Value), bytes), "same");
  const Expected<LoadedModel> fromMdl = ReadMdlText(MdlText(model), "held.mdl");
  ASSERT_TRUE(fromMdl.has_value()) << Describe(fromMdl.error());
  expectHeld(fromMdl->Value);
  EXPECT_EQ(FirstDifference(MdxBytes(fromMdl->Value), bytes), "same");
}

// A record's tracks come back in the order its file held them, also an
// order MDL text usually gives (a layer's texture before its alpha, an
// emitter's visibility before its emission rate) and beside a node's
// transforms; the usual order stays the usual one.
TEST(MdxMdl, TrackOrderComesBackFromBothFormats) {
  Model model = mdx_test::EveryKind();
  TLayer& layer = model.Materials[0].Layers[1];
  layer.TextureTrack = 0;
  layer.AlphaTrack = 1;
  layer.Mdx.TracksInIndexOrder = true;
  TParticleEmitter2& sparks = model.ParticleEmitters2[0];
  sparks.Node.RotationTrack = 5;
  sparks.VisibilityTrack = 6;
  sparks.EmissionRateStatic = false;
  sparks.EmissionRate = 7;
  sparks.Mdx.TracksInIndexOrder = true;
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept order" : "usual order");
    layer.Mdx.TracksInIndexOrder = kept;
    sparks.Mdx.TracksInIndexOrder = kept;
    const std::string bytes = MdxBytes(model);
    const Expected<LoadedModel> fromMdx = ReadMdxBytes(bytes, "order.mdx");
    ASSERT_TRUE(fromMdx.has_value()) << Describe(fromMdx.error());
    const std::string text = MdlText(fromMdx->Value);
    const Expected<LoadedModel> fromMdl = ReadMdlText(text, "order.mdl");
    ASSERT_TRUE(fromMdl.has_value()) << Describe(fromMdl.error());
    for (const Model* read : {&fromMdx->Value, &fromMdl->Value}) {
      EXPECT_EQ(read->Materials[0].Layers[1].Mdx.TracksInIndexOrder, kept);
      EXPECT_EQ(read->ParticleEmitters2[0].Mdx.TracksInIndexOrder, kept);
    }
    EXPECT_EQ(FirstDifference(MdxBytes(fromMdl->Value), bytes), "same");
    EXPECT_EQ(MdlText(fromMdl->Value), text);
  }
}

// MDL files whose MDX at their version cannot hold all they say, and why.
const std::map<std::string, std::string> kMdxCannotHold = {
    {"stijnherfst__HiveWE__tests__fixtures__mdl__minimal_v900.mdl",
     "its version-900 layer lists textures by slot, which MDX has only from version 1100"},
};

// MDX has no way to leave a value out, so a model from MDL gains the values
// MDX stores for what the text did not give; nothing else changes.
TEST(MdxMdl, CorpusMdlFilesOnlyGainTheDefaultsMdxStores) {
  const auto files = CorpusFiles(std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl");
  if (files.empty()) TARKEL_SKIP_MISSING(TARKEL_CORPUS_DIR "/mdl");
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Expected<LoadedModel> fromMdl = ReadMdl(path.string());
    if (!testing::ReadAsListed(path, fromMdl)) continue;
    const std::string bytes = MdxBytes(fromMdl->Value);
    const Expected<LoadedModel> fromMdx = ReadMdxBytes(bytes, name + ".mdx");
    ASSERT_TRUE(fromMdx.has_value()) << Describe(fromMdx.error());
    const std::string missing = FirstLineMissing(MdlText(fromMdl->Value), MdlText(fromMdx->Value));
    if (kMdxCannotHold.count(name)) {
      EXPECT_NE(missing, "") << "now held: drop it from the exceptions";
    } else {
      EXPECT_EQ(missing, "");
    }
    EXPECT_EQ(FirstDifference(MdxBytes(fromMdx->Value), bytes), "same");
  }
}

// Reforged models through MDL at their own version: every field MDL has a
// line for comes back, and the text written again is the same.
TEST(MdxMdl, ReforgedFixturesComeBackThroughMdlAtTheirVersion) {
  for (const int32_t version : {900, 1000, 1100, 1200}) {
    SCOPED_TRACE(version);
    const Expected<LoadedModel> fromMdx = ReadMdxBytes(mdx_test::reforged::File(version), "hd.mdx");
    ASSERT_TRUE(fromMdx.has_value()) << Describe(fromMdx.error());
    const std::string text = MdlText(fromMdx->Value);
    EXPECT_NE(text.find("FormatVersion " + std::to_string(version) + ","), std::string::npos);
    const Expected<LoadedModel> fromMdl = ReadMdlText(text, "hd.mdl");
    ASSERT_TRUE(fromMdl.has_value()) << Describe(fromMdl.error());
    EXPECT_EQ(fromMdl->Value.FormatVersion, version);
    EXPECT_EQ(
        FirstDifference(MdxBytes(fromMdl->Value), MdxBytes(WithoutMdxDetails(fromMdx->Value))),
        "same");
    EXPECT_EQ(MdlText(fromMdl->Value), text);
  }
}

TEST(MdxMdl, ReforgedCorpusMdlFilesReadWriteAndReadAgainStably) {
  for (const char* name :
       {"stijnherfst__HiveWE__tests__fixtures__mdl__minimal_v900.mdl",
        "stijnherfst__HiveWE__data__test map__war3mapImported__material_no_layer.mdl"}) {
    SCOPED_TRACE(name);
    const auto path = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl" / name;
    if (!std::filesystem::exists(path)) TARKEL_SKIP_MISSING(path.string());
    const Expected<LoadedModel> first = ReadMdl(path.string());
    ASSERT_TRUE(first.has_value()) << Describe(first.error());
    const std::string text = MdlText(first->Value);
    const Expected<LoadedModel> again = ReadMdlText(text, "again.mdl");
    ASSERT_TRUE(again.has_value()) << Describe(again.error());
    EXPECT_EQ(again->Value, first->Value);
    EXPECT_EQ(MdlText(again->Value), text);
  }
  const auto v900 = ReadMdl(std::string(TARKEL_CORPUS_DIR) +
                            "/mdl/stijnherfst__HiveWE__tests__fixtures__mdl__minimal_v900.mdl");
  ASSERT_TRUE(v900.has_value());
  const TGeoset& geoset = v900->Value.Geosets.at(0);
  EXPECT_EQ(geoset.Tangents.size(), 12u);
  EXPECT_EQ(geoset.SkinWeights.size(), 24u);
  EXPECT_EQ(geoset.LevelName, "TriangleHD");
  const TLayer& layer = v900->Value.Materials.at(0).Layers.at(0);
  ASSERT_EQ(layer.Textures.size(), 6u);
  EXPECT_EQ(layer.Textures[5].Slot, 5);
  EXPECT_EQ(v900->Value.Materials[0].Shader, "Shader_HD_DefaultUnit");
  EXPECT_EQ(v900->Value.BindPose.size(), 2u);
}

// The dialects other tools write read as the same model.
TEST(MdxMdl, SkinWeightAndLayerTextureDialectsReadAlike) {
  const std::string head = "Version { FormatVersion 1100, }\nMaterials 1 { Material { Layer {\n";
  const std::string geoset = "} } }\nGeoset { Vertices 2 { { 0, 0, 0 }, { 1, 0, 0 }, }\n";
  const std::string tail = "MaterialID 0, }\n";
  struct Case {
    const char* Name;
    std::string Layer;
    std::string Skin;
  };
  const Case cases[] = {
      {"named slots, groups of eight with a count",
       "ShaderTypeId 1, static DiffuseTextureID 3, static NormalTextureID -1,\n",
       "SkinWeights 2 { { 0, 1, 0, 0, 128, 127, 0, 0 }, { 0, 0, 0, 0, 255, 0, 0, 0 }, }\n"},
      {"slots by number, a flat list with a count",
       "Shader \"Shader_HD_DefaultUnit\", static TextureID 3 <= 0, static TextureID -1 <= 1,\n",
       "SkinWeights 2 { 0, 1, 0, 0, 128, 127, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, }\n"},
      {"a flat list without a count",
       "ShaderTypeId 1, static DiffuseTextureID 3, static NormalTextureID -1,\n",
       "SkinWeights { 0, 1, 0, 0, 128, 127, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, }\n"},
  };
  std::optional<Model> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Expected<LoadedModel> read =
        ReadMdlText(head + c.Layer + geoset + c.Skin + tail, "dialect.mdl");
    ASSERT_TRUE(read.has_value()) << Describe(read.error());
    const TLayer& layer = read->Value.Materials.at(0).Layers.at(0);
    ASSERT_EQ(layer.Textures.size(), 2u);
    EXPECT_EQ(layer.ShaderTypeId, 1);
    EXPECT_EQ(layer.Textures[1].TextureID, -1);
    EXPECT_EQ(layer.Textures[1].Slot, 1);
    EXPECT_EQ(read->Value.Geosets.at(0).SkinWeights.at(5), 127);
    // Only the plain texture id, which one dialect takes from the diffuse
    // slot, may differ.
    Model model = read->Value;
    model.Materials[0].Layers[0].TextureID = -1;
    if (!first) first = model;
    EXPECT_EQ(model, *first);
  }
}

TEST(MdxMdl, DamagedSkinWeightsAreRefused) {
  const std::string head =
      "Version { FormatVersion 1000, }\nGeoset { Vertices 1 { { 0, 0, 0 }, }\n";
  const std::pair<const char*, const char*> cases[] = {
      {"SkinWeights 1 { 0, 0, 0, 0, 255, 0, 0, }", "7 skin values for 1 vertices"},
      {"SkinWeights { 0, 0, 0, 0, 256, 0, 0, 0, }", "skin value 256"},
      {"SkinWeights { 0, 0, 0, 0, 255, 0, 0, 0, 1, }", "skin weights for 1 vertices"},
      {"Tangents 2 { { 1, 0, 0, 1 }, { 1, 0, 0, 1 }, }", "2 tangents"},
  };
  for (const auto& [block, detail] : cases) {
    SCOPED_TRACE(block);
    const Expected<LoadedModel> read = ReadMdlText(head + block + "\n}\n", "damaged.mdl");
    ASSERT_FALSE(read.has_value());
    EXPECT_NE(read.error().Detail.find(detail), std::string::npos) << Describe(read.error());
  }
}

}  // namespace
}  // namespace tarkel
