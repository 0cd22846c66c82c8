// Converting Reforged models to version 800: what changes, what each loss
// report says, and that the result reads back as a classic model that
// re-saves as it was written.

#include "edit/conversion/classic_version.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_reforged_fixtures.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "missing_files.h"

namespace tarkel {
namespace {

// True as soon as one line contains `part` as a substring, and false for an empty list. This lets
// a test find a loss report by one phrase instead of its whole wording.
bool AnyLineHas(const std::vector<std::string>& lines, std::string_view part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A version-1000 model of one skinned triangle bound to bones 0 and 1.
Model SkinnedTriangle(std::array<uint8_t, 8> firstVertex) {
  Model model;
  model.FormatVersion = 1000;
  model.Bones.resize(2);
  model.Bones[0].Node.ObjectId = 0;
  model.Bones[1].Node.ObjectId = 1;
  model.PivotPoints.resize(2);
  TGeoset geoset = mdx_test::Triangle();
  geoset.Groups = {{0}, {1}};
  geoset.HasSkinWeights = true;
  // Each vertex takes eight bytes: four node entries, then their four weights. These sixteen bytes
  // bind vertex 1 to entry 0 and vertex 2 to entry 1, each at the full weight 255. The insert
  // below puts the caller's eight bytes in front of them as vertex 0.
  geoset.SkinWeights = {0, 0, 0, 0, 255, 0, 0, 0, 1, 0, 0, 0, 255, 0, 0, 0};
  geoset.SkinWeights.insert(geoset.SkinWeights.begin(), firstVertex.begin(), firstVertex.end());
  model.Geosets.push_back(geoset);
  return model;
}

// Vertices 1 and 2 always need {0} and {1}, so each case shows what one vertex's weights become.
// Groups come out in order of first use, and equal node sets share one group. With indices (1, 0)
// at weights (255, 0), vertex 0 gets {1}, vertex 1 gets {0} and vertex 2 reuses {1}, giving {{1},
// {0}}. Weights 128 and 127 give {0, 1} and one loss line. Equal weights of 100 keep the index
// order {1, 0} and report nothing.
TEST(ClassicVersion, SkinWeightsBecomeMatrixGroups) {
  struct Case {
    const char* Name;
    std::array<uint8_t, 8> FirstVertex;
    std::vector<TFace> Groups;
    bool Reported;
  };
  const Case cases[] = {
      {"one bone, full weight", {0, 0, 0, 0, 255, 0, 0, 0}, {{0}, {1}}, false},
      {"two bones, unequal weights", {0, 1, 0, 0, 128, 127, 0, 0}, {{0, 1}, {0}, {1}}, true},
      {"two bones, equal weights", {1, 0, 0, 0, 100, 100, 0, 0}, {{1, 0}, {0}, {1}}, false},
      {"a zero weight names no node", {1, 0, 0, 0, 255, 0, 0, 0}, {{1}, {0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Model model = SkinnedTriangle(c.FirstVertex);
    const ClassicConversion conversion = ConvertToClassic(model);
    ASSERT_FALSE(conversion.Refusal) << *conversion.Refusal;
    EXPECT_EQ(model.FormatVersion, 800);
    const TGeoset& geoset = model.Geosets[0];
    EXPECT_FALSE(geoset.HasSkinWeights);
    EXPECT_EQ(geoset.Groups, c.Groups);
    // The group of vertex 0 is made first in every case, so its number is always 0.
    EXPECT_EQ(geoset.VertexGroup[0], 0);
    EXPECT_EQ(AnyLineHas(conversion.Losses, "unequal skin weights"), c.Reported);
    // The count is exact: a case with no unequal weights must produce no loss line at all.
    EXPECT_EQ(conversion.Losses.size(), c.Reported ? 1u : 0u);
  }
}

TEST(ClassicVersion, ASkinNeedingMoreGroupsThanAByteNumbersIsRefused) {
  Model model;
  model.FormatVersion = 1100;
  TGeoset geoset;
  // Each vertex gets its own node pair. For v below 256 the pair is (v, 1), so v = 1 gives the
  // single node {1}, and v = 256 gives (0, 2). That makes 257 distinct groups, one more than a
  // byte can number as 0 to 255.
  for (int32_t v = 0; v < 257; ++v) {
    geoset.Vertices.push_back({static_cast<float>(v), 0, 0});
    geoset.Groups.push_back({v});
    // Vertex v is bound to entries v % 256 and v / 256 in equal parts.
    const auto low = static_cast<uint8_t>(v % 256);
    const auto high = static_cast<uint8_t>(v / 256 + 1);
    geoset.SkinWeights.insert(geoset.SkinWeights.end(), {low, high, 0, 0, 128, 128, 0, 0});
  }
  geoset.VertexGroup.assign(257, 0);
  geoset.HasSkinWeights = true;
  model.Geosets.push_back(geoset);
  // This copy lets the test show that a refusal leaves the whole model as it was, its version and
  // skin weights included.
  const Model before = model;
  const ClassicConversion conversion = ConvertToClassic(model);
  ASSERT_TRUE(conversion.Refusal);
  EXPECT_NE(conversion.Refusal->find("257 matrix groups"), std::string::npos)
      << *conversion.Refusal;
  EXPECT_EQ(model, before);
}

TEST(ClassicVersion, FinerLevelsLeaveWithTheirAnimationsAndReferencesFollow) {
  Model model;
  model.FormatVersion = 900;
  // Only the geoset at level 1 is finer than the base level, so it goes. The geoset at level -1
  // stays and is set to level 0.
  for (const int32_t level : {0, 1, -1}) {
    model.Geosets.push_back(mdx_test::Triangle());
    model.Geosets.back().LevelOfDetail = level;
  }
  model.Geosets[1].LevelName = "Near";
  // The animation of geoset 1 goes with its geoset. The animation of geoset 2 becomes animation 0
  // and names geoset 1. The bone's references shift down by one each: geoset 2 to 1 and animation
  // 1 to 0.
  for (const int32_t geoset : {1, 2}) {
    model.GeosetAnims.emplace_back().GeosetId = geoset;
  }
  model.Bones.resize(1);
  model.Bones[0].Node.ObjectId = 0;
  model.Bones[0].GeosetId = 2;
  model.Bones[0].GeosetAnimId = 1;
  model.PivotPoints.resize(1);
  const ClassicConversion conversion = ConvertToClassic(model);
  ASSERT_FALSE(conversion.Refusal);
  ASSERT_EQ(model.Geosets.size(), 2u);
  EXPECT_EQ(model.Geosets[1].LevelOfDetail, 0);
  ASSERT_EQ(model.GeosetAnims.size(), 1u);
  EXPECT_EQ(model.GeosetAnims[0].GeosetId, 1);
  EXPECT_EQ(model.Bones[0].GeosetId, 1);
  EXPECT_EQ(model.Bones[0].GeosetAnimId, 0);
  ASSERT_EQ(conversion.Losses.size(), 1u);
  // The loss report counts geosets from one, so the geoset removed from index 1 is called geoset
  // 2, with its level and its name.
  EXPECT_NE(conversion.Losses[0].find("geoset 2 (level of detail 1 \"Near\")"), std::string::npos)
      << conversion.Losses[0];
}

TEST(ClassicVersion, PopcornEmittersLeaveAndObjectIdsFollow) {
  Model model;
  model.FormatVersion = 900;
  model.Bones.resize(1);
  model.Bones[0].Node.ObjectId = 0;
  model.PopcornEmitters.resize(1);
  // A node is given as name, object id and parent. Here bone 0 is the root, the popcorn emitter 1
  // sits under the bone, and the ribbon 2 sits under the popcorn emitter.
  model.PopcornEmitters[0].Node = {"Sparks", 1, 0};
  model.RibbonEmitters.resize(1);
  model.RibbonEmitters[0].Node = {"Trail", 2, 1};
  model.PivotPoints = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  const ClassicConversion conversion = ConvertToClassic(model);
  ASSERT_FALSE(conversion.Refusal);
  EXPECT_TRUE(model.PopcornEmitters.empty());
  // Removing id 1 moves the ribbon from id 2 to id 1. Its parent was the removed emitter and
  // becomes 0, which was that emitter's own parent.
  EXPECT_EQ(model.RibbonEmitters[0].Node.ObjectId, 1);
  EXPECT_EQ(model.RibbonEmitters[0].Node.Parent, 0);
  // Pivot points are indexed by object id, so the pivot at index 1 leaves with the emitter.
  EXPECT_EQ(model.PivotPoints, (std::vector<Vec3>{{0, 0, 0}, {2, 2, 2}}));
  ASSERT_EQ(conversion.Losses.size(), 1u);
  EXPECT_NE(conversion.Losses[0].find("popcorn emitter \"Sparks\""), std::string::npos);
}

TEST(ClassicVersion, HdTexturePathsNameBlpFilesAndAreReported) {
  Model model;
  model.FormatVersion = 1000;
  // Forward slashes become backslashes, and .DDS and .png become .blp. A path that already ends in
  // .blp is left alone and not reported, which is why only two losses are expected.
  model.Textures = {{"Textures/Hero_Diffuse.DDS"}, {"Textures\\Hero.png"}, {"Textures\\Old.blp"}};
  const ClassicConversion conversion = ConvertToClassic(model);
  EXPECT_EQ(model.Textures[0].Image, "Textures\\Hero_Diffuse.blp");
  EXPECT_EQ(model.Textures[1].Image, "Textures\\Hero.blp");
  EXPECT_EQ(model.Textures[2].Image, "Textures\\Old.blp");
  ASSERT_EQ(conversion.Losses.size(), 2u);
  EXPECT_NE(conversion.Losses[0].find("\"Textures/Hero_Diffuse.DDS\": now names"),
            std::string::npos)
      << conversion.Losses[0];
}

// Each Reforged fixture converts to a version-800 model that reads back as
// written and re-saves byte for byte; an HD material keeps one layer of its
// diffuse texture.
TEST(ClassicVersion, ConvertedFixturesReadBackAsClassicModels) {
  // Each fixture is read, converted, written, and read back. Re-saving the read-back model must
  // give the converted bytes exactly, which shows the reader and the writer agree on version 800.
  for (const int32_t version : {900, 1000, 1100, 1200}) {
    SCOPED_TRACE(version);
    Expected<LoadedModel> loaded = ReadMdxBytes(mdx_test::reforged::File(version), "hd.mdx");
    ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
    Model model = loaded->Value;
    const ClassicConversion conversion = ConvertToClassic(model);
    ASSERT_FALSE(conversion.Refusal) << *conversion.Refusal;
    EXPECT_FALSE(conversion.Losses.empty());
    const std::string bytes = MdxBytes(model);
    const Expected<LoadedModel> classic = ReadMdxBytes(bytes, "classic.mdx");
    ASSERT_TRUE(classic.has_value()) << Describe(classic.error());
    EXPECT_EQ(classic->Value.FormatVersion, 800);
    EXPECT_EQ(mdx_test::FirstDifference(MdxBytes(classic->Value), bytes), "same");
    EXPECT_TRUE(classic->Value.PopcornEmitters.empty());
    EXPECT_TRUE(classic->Value.BindPose.empty());
    // The HD material's diffuse texture survives with its path renamed, as in the texture test.
    EXPECT_EQ(classic->Value.Textures[0].Image, "Textures\\Hero_Diffuse.blp");
  }
}

TEST(ClassicVersion, TheCorpusVersion1000ModelLosesNothing) {
  const auto path =
      std::filesystem::path(TARKEL_CORPUS_DIR) / "mdx" /
      "stijnherfst__HiveWE__data__overrides__Objects__InvalidObject__invalidobject.mdx";
  // The corpus file is optional, and the test is skipped when it is absent.
  if (!std::filesystem::exists(path)) TARKEL_SKIP_MISSING(path.string());
  Expected<LoadedModel> loaded = ReadMdx(path.string());
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  Model model = loaded->Value;
  const ClassicConversion conversion = ConvertToClassic(model);
  ASSERT_FALSE(conversion.Refusal);
  // The streamed message is built only when the expectation fails, so front() runs only on a
  // non-empty list.
  EXPECT_TRUE(conversion.Losses.empty()) << conversion.Losses.front();
  const std::string bytes = MdxBytes(model);
  const Expected<LoadedModel> classic = ReadMdxBytes(bytes, "classic.mdx");
  ASSERT_TRUE(classic.has_value()) << Describe(classic.error());
  EXPECT_EQ(classic->Value.FormatVersion, 800);
  EXPECT_EQ(mdx_test::FirstDifference(MdxBytes(classic->Value), bytes), "same");
}

TEST(ClassicVersion, AClassicModelIsLeftAsItIs) {
  // Conversion must find nothing to refuse or report in this model and must change nothing.
  Model model = mdx_test::EveryKind();
  const Model before = model;
  const ClassicConversion conversion = ConvertToClassic(model);
  EXPECT_FALSE(conversion.Refusal);
  EXPECT_TRUE(conversion.Losses.empty());
  EXPECT_EQ(model, before);
}

}  // namespace
}  // namespace tarkel
