#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gamedata/data_source_list.h"
#include "gamedata/game_data.h"
#include "gamedata/game_folder.h"
#include "gamedata/model_texture_search.h"
#include "mpq_fixture.h"
#include "temp_folder.h"
#include "textures/texture_fixtures.h"
#include "textures/texture_loading.h"

namespace tarkel {
namespace {

// A 2 × 2 paletted BLP1 whose every index is `index`: its first pixel's red
// is 3 · index (the fixtures' palette), which tells the copies apart.
std::string SmallBlp(char index) {
  return fixtures::PaletteBlp1(2, 2, 8, std::string(4, index), "\xFF\xFF\xFF\xFF");
}

class DataSourcesTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories(folder_ / "model");
  }

  std::string Archive(const std::string& name, const std::vector<testing::ArchivedFile>& files) {
    const std::string path = Path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(testing::WriteMpq(path, files));
    return path;
  }

  void WriteDisk(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // The red of the first pixel the texture loads with, or -1 with the report
  // entry's name when it could not be used.
  std::string Loaded(const GameData& data, const std::string& texturePath,
                     const std::string& modelPath = "") {
    const ModelTextureSearch search(modelPath.empty() ? Path("model/unit.mdl") : modelPath, data);
    const LoadedTextureImage image = LoadTextureImage(search.Search(), texturePath);
    if (image.Problem) return "problem " + image.Problem->Name;
    return std::to_string(image.Image.Pixels[0]);
  }
};

TEST_F(DataSourcesTest, TexturesComeFromTheArchiveMatchedWithoutRegardToCaseOrSeparator) {
  const std::vector<std::string> paths{
      Archive("war3.mpq", {{"Textures\\Footman.blp", SmallBlp(10)}})};
  const GameData data = GameData::Open(paths);
  EXPECT_TRUE(data.Problems().empty());
  EXPECT_EQ(Loaded(data, "Textures\\Footman.blp"), "30");
  EXPECT_EQ(Loaded(data, "textures/FOOTMAN.BLP"), "30");
  EXPECT_EQ(Loaded(data, "Textures\\Grunt.blp"), "problem Grunt.blp");

  const auto found = FindTexture(ModelTextureSearch(Path("model/unit.mdl"), data).Search(),
                                 "TEXTURES\\footman.blp");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Origin, (TextureOrigin{TextureOriginKind::Archive, paths[0]}));
  EXPECT_EQ(found->FoundAs, "TEXTURES\\footman.blp");
}

TEST_F(DataSourcesTest, LaterSourcesOverrideEarlierOnesAndTheModelFolderComesFirst) {
  const std::string war3 = Archive("war3.mpq", {{"Textures\\A.blp", SmallBlp(1)},
                                                {"Textures\\B.blp", SmallBlp(1)},
                                                {"Textures\\C.blp", SmallBlp(1)}});
  const std::string patch = Archive(
      "War3Patch.mpq", {{"textures\\a.blp", SmallBlp(2)}, {"Textures\\B.blp", SmallBlp(2)}});
  WriteDisk("extracted/TEXTURES/b.BLP", SmallBlp(3));
  WriteDisk("model/Textures/C.blp", SmallBlp(4));
  const std::vector<std::string> paths{war3, patch, Path("extracted")};
  const GameData data = GameData::Open(paths);
  EXPECT_EQ(Loaded(data, "Textures\\A.blp"), "6");   // the patch over war3.mpq
  EXPECT_EQ(Loaded(data, "Textures\\B.blp"), "9");   // the folder listed last
  EXPECT_EQ(Loaded(data, "Textures\\C.blp"), "12");  // beside the model before all
}

TEST_F(DataSourcesTest, AGameFolderStandsForItsArchivesInTheGamesOrder) {
  Archive("game/War3Patch.mpq", {{"Textures\\A.blp", SmallBlp(2)}});
  Archive("game/WAR3.MPQ", {{"Textures\\A.blp", SmallBlp(1)}, {"Textures\\B.blp", SmallBlp(1)}});
  Archive("game/War3x.mpq", {{"Textures\\B.blp", SmallBlp(5)}});
  WriteDisk("game/Textures/A.blp", SmallBlp(9));  // loose files of a game folder are not data
  EXPECT_EQ(GameArchivesIn(Path("game")),
            (std::vector<std::string>{Path("game/WAR3.MPQ"), Path("game/War3x.mpq"),
                                      Path("game/War3Patch.mpq")}));
  const std::vector<std::string> paths{Path("game")};
  const GameData data = GameData::Open(paths);
  EXPECT_EQ(Loaded(data, "Textures\\A.blp"), "6");
  EXPECT_EQ(Loaded(data, "Textures\\B.blp"), "15");
}

TEST_F(DataSourcesTest, AMissingSourceIsOneProblemAndTheRestStillWork) {
  const std::vector<std::string> paths{Path("gone.mpq"),
                                       Archive("war3.mpq", {{"Textures\\A.blp", SmallBlp(1)}}),
                                       Path("gone folder")};
  const GameData data = GameData::Open(paths);
  ASSERT_EQ(data.Problems().size(), 2u);
  EXPECT_EQ(data.Problems()[0].File, Path("gone.mpq"));
  EXPECT_EQ(data.Problems()[1].File, Path("gone folder"));
  EXPECT_EQ(Loaded(data, "Textures\\A.blp"), "3");
}

// Files in archives go through the same decoders and the same report as
// files on disk.
TEST_F(DataSourcesTest, DamagedFilesInArchivesAreReportedLikeFilesOnDisk) {
  const std::vector<std::string> paths{
      Archive("war3.mpq", {{"Textures\\Cut.blp", SmallBlp(6).substr(0, 1181)},
                           {"Textures\\Wow.blp", "BLP2 and more"}})};
  const GameData data = GameData::Open(paths);
  WriteDisk("model/Textures/DiskCut.blp", SmallBlp(6).substr(0, 1181));
  TTexture cut, wow, diskCut;
  cut.Image = "Textures\\Cut.blp";
  wow.Image = "Textures\\Wow.blp";
  diskCut.Image = "Textures\\DiskCut.blp";
  const std::vector<TTexture> textures{cut, wow, diskCut};
  TexturePixels pixels;
  const ModelTextureSearch search(Path("model/unit.mdl"), data);
  const auto report = LoadTextures(textures, search.Search(), TeamColor{1, 0, 0}, pixels);
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[0].Problem, TextureProblem::Damaged);
  EXPECT_EQ(report[0].Name, "Textures\\Cut.blp");
  EXPECT_NE(report[0].Detail.find(paths[0] + ":Textures\\Cut.blp"), std::string::npos)
      << report[0].Detail;
  EXPECT_EQ(report[1].Problem, TextureProblem::NotWc3Format);
  EXPECT_EQ(report[2].Problem, TextureProblem::Damaged);
  for (const RgbaImage& image : pixels) EXPECT_EQ(image, PlaceholderImage());
}

TEST_F(DataSourcesTest, ListsComeInLoadOrderSettingsThenEnvironmentThenCommandLine) {
  EXPECT_EQ(SplitDataPathList("a.mpq::/games/w3:"),
            (std::vector<std::string>{"a.mpq", "/games/w3"}));
  EXPECT_TRUE(SplitDataPathList("").empty());
  EXPECT_EQ(DataSourcesInLoadOrder({"s1", "s2"}, {"e"}, {"c1", "c2"}),
            (std::vector<std::string>{"s1", "s2", "e", "c1", "c2"}));
}

}  // namespace
}  // namespace tarkel
