#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "edit/editor.h"
#include "edit/test_models.h"
#include "gamedata/game_data.h"
#include "gamedata/model_texture_search.h"
#include "imports/archived_models.h"
#include "imports/open_model_file.h"
#include "mpq_fixture.h"
#include "temp_folder.h"
#include "textures/texture_fixtures.h"
#include "textures/texture_loading.h"

namespace tarkel {
namespace {

std::string SmallBlp(char index) {
  return fixtures::PaletteBlp1(2, 2, 8, std::string(4, index), "\xFF\xFF\xFF\xFF");
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ArchivedModelTest : public testing::TempFolderTest {
 protected:
  // A map holding a unit that names one texture beside it by its folder and
  // one by a path of its own (found there by its bare name).
  void SetUp() override {
    TempFolderTest::SetUp();
    Model unit = testing::BoxModel(1);
    TTexture skin;
    skin.Image = "war3mapImported\\Skin.blp";
    unit.Textures.insert(unit.Textures.begin(), skin);
    unitBytes_ = ReadAll(testing::WriteModel(unit, Path("unit.mdx")));
    mdlBytes_ = ReadAll(testing::WriteModel(unit, Path("unit.mdl")));
    map_ = Path("map.w3x");
    ASSERT_TRUE(testing::WriteMpq(
        map_, {{"war3mapImported\\Unit.mdx", unitBytes_},
               {"war3mapImported\\Other.MDL", mdlBytes_},
               {"war3mapImported\\Skin.blp", SmallBlp(1)},
               {"war3mapImported\\Box.blp", SmallBlp(2)},
               {"war3map.j", "function main takes nothing"},
               {"war3mapImported\\Broken.mdx", std::string("MDLXVERS\x04\0\0\0", 12)}}));
  }

  std::string map_;
  std::string unitBytes_;
  std::string mdlBytes_;
};

TEST_F(ArchivedModelTest, AModelInAnArchiveOpensAndFindsItsTexturesThereFirst) {
  const std::string path = map_ + ":war3mapImported\\Unit.mdx";
  const auto loaded = OpenModelFile(path);
  ASSERT_TRUE(loaded) << Describe(loaded.error());
  ASSERT_EQ(loaded->Value.Textures.size(), 2u);

  // The game's data holds another Skin.blp; the map's own copy wins.
  ASSERT_TRUE(testing::WriteMpq(Path("war3.mpq"), {{"war3mapImported\\Skin.blp", SmallBlp(7)}}));
  const std::vector<std::string> sources{Path("war3.mpq")};
  const GameData data = GameData::Open(sources);
  const ModelTextureSearch search(path, data);
  TexturePixels pixels;
  const auto report = LoadTextures(loaded->Value.Textures, search.Search(), {1, 0, 0}, pixels);
  EXPECT_TRUE(report.empty());
  EXPECT_EQ(pixels[0].Pixels[0], 3);  // war3mapImported\Skin.blp from the map
  EXPECT_EQ(pixels[1].Pixels[0], 6);  // Textures\Box.blp by its bare name beside the model

  const auto mdl = OpenModelFile(map_ + ":WAR3MAPIMPORTED/other.mdl");
  ASSERT_TRUE(mdl) << Describe(mdl.error());
  EXPECT_EQ(mdl->Value.Geosets.size(), 1u);
}

TEST_F(ArchivedModelTest, ProblemsNameTheArchiveAndThePathInside) {
  const struct {
    std::string Inner;
    FormatErrorKind Kind;
  } cases[] = {
      {"war3mapImported\\Missing.mdx", FormatErrorKind::CannotOpen},
      {"war3mapImported\\Broken.mdx", FormatErrorKind::UnexpectedEnd},
      {"war3map.j", FormatErrorKind::WrongFormat},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto loaded = ReadArchivedModel({map_, cases[i].Inner});
    ASSERT_FALSE(loaded) << "case " << i;
    EXPECT_EQ(loaded.error().Kind, cases[i].Kind)
        << "case " << i << ": " << Describe(loaded.error());
    EXPECT_EQ(loaded.error().File, map_ + ":" + cases[i].Inner) << "case " << i;
  }
}

TEST_F(ArchivedModelTest, ModelsAreListedFromTheListfile) {
  const auto models = ModelsInArchive(map_);
  ASSERT_TRUE(models);
  ASSERT_TRUE(models->has_value());
  EXPECT_EQ(**models,
            (std::vector<std::string>{"war3mapImported\\Broken.mdx", "war3mapImported\\Other.MDL",
                                      "war3mapImported\\Unit.mdx"}));

  ASSERT_TRUE(
      testing::WriteMpq(Path("protected.w3x"), {{"war3mapImported\\Unit.mdx", unitBytes_}}, false));
  const auto unlisted = ModelsInArchive(Path("protected.w3x"));
  ASSERT_TRUE(unlisted);
  EXPECT_FALSE(unlisted->has_value());
  EXPECT_TRUE(OpenModelFile(Path("protected.w3x") + ":war3mapImported\\Unit.mdx"));

  EXPECT_FALSE(ModelsInArchive(Path("unit.mdx")));  // not an archive
}

TEST_F(ArchivedModelTest, TheEditorSavesAnArchivedModelOnlyAsAFileOutside) {
  const std::string path = map_ + ":war3mapImported\\Unit.mdx";
  EXPECT_TRUE(FileCanBeOpened(path));
  EXPECT_FALSE(FileCanBeOpened(map_ + ":war3mapImported\\Missing.mdx"));
  Editor editor;
  ASSERT_TRUE(editor.Open(path).Opened);
  EXPECT_EQ(editor.ModelPath(), path);
  const auto refused = editor.Save();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Kind, FormatErrorKind::CannotWrite);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 3);  // nothing new

  EXPECT_FALSE(editor.SaveAs(Path("saved.mdx")));
  EXPECT_EQ(ReadAll(Path("saved.mdx")), unitBytes_);
}

}  // namespace
}  // namespace tarkel
