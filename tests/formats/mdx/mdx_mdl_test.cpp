// Converting between the two model formats: a model goes through the other
// format and comes back the same wherever both formats can hold it.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "corpus_models.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdx/mdx_reader.h"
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
    {"stijnherfst__HiveWE__data__overrides__Objects__InvalidObject__invalidobject.mdx",
     "MDL text is written at version 800 alone so far"},
};

// The model without what only MDX files carry: their layout and the odd
// details of their records. The order of a record's tracks MDL keeps too.
Model WithoutMdxDetails(Model model) {
  model.MdxLayout = {};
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
    EXPECT_EQ(FirstLineMissing(MdlText(fromMdl->Value), MdlText(fromMdx->Value)), "");
    EXPECT_EQ(FirstDifference(MdxBytes(fromMdx->Value), bytes), "same");
  }
}

}  // namespace
}  // namespace tarkel
