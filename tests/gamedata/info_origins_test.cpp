// `tarkel-cli info` says where each texture file is found.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "edit/test_models.h"
#include "mpq_fixture.h"
#include "temp_folder.h"
#include "textures/texture_fixtures.h"

namespace tarkel {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InfoOriginsTest : public testing::TempFolderTest {
 protected:
  // Standard output, then "exit N" and standard error.
  std::string Run(const std::string& arguments, const std::string& environment = "") const {
    const std::string out = Path("out.txt");
    const std::string command = environment + " '" + TARKEL_CLI + "' " + arguments + " >'" + out +
                                "' 2>'" + Path("err.txt") + "'";
    const int status = std::system(command.c_str());
    return ReadAll(out) + "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
           "\n" + ReadAll(Path("err.txt"));
  }

  // The lines listed under "Textures:", then what follows the listing.
  static std::string TextureLines(const std::string& output) {
    const std::size_t start = output.find("Textures:\n");
    const std::size_t end = output.find("Geosets:\n");
    if (start == std::string::npos || end == std::string::npos) return output;
    return output.substr(start, end - start) + output.substr(output.find("exit "));
  }
};

TEST_F(InfoOriginsTest, EachTextureSaysWhereItWasFound) {
  Model model = testing::BoxModel(1);
  model.Textures[0].Image = "Textures\\X.blp";
  for (const char* image : {"Textures\\Beside.blp", "Textures\\Nowhere.blp"}) {
    TTexture texture;
    texture.Image = image;
    model.Textures.push_back(texture);
  }
  TTexture team;
  team.ReplaceableId = 1;
  model.Textures.push_back(team);
  const std::string mdx = testing::WriteModel(model, Path("model.mdx"));
  const std::string blp = fixtures::PaletteBlp1(2, 2, 8, std::string(4, 1), "\xFF\xFF\xFF\xFF");
  fixtures::WriteFile(folder_ / "Textures" / "Beside.blp", blp);
  ASSERT_TRUE(testing::WriteMpq(Path("archive.mpq"), {{"Textures\\X.blp", blp}}));

  EXPECT_EQ(TextureLines(Run("info --data '" + Path("archive.mpq") + "' '" + mdx + "'")),
            "Textures:\n"
            "  0 \"Textures\\X.blp\" archive " +
                Path("archive.mpq") +
                "\n"
                "  1 \"Textures\\Beside.blp\" folder\n"
                "  2 \"Textures\\Nowhere.blp\" missing\n"
                "  3 \"\" replaceable 1\n"
                "exit 0\n");
  // TARKEL_DATA serves as well; a missing source is named once, and the rest
  // still works.
  EXPECT_EQ(TextureLines(Run("info '" + mdx + "'",
                             "TARKEL_DATA='" + Path("gone.mpq") + ":" + Path("archive.mpq") + "'")),
            "Textures:\n"
            "  0 \"Textures\\X.blp\" archive " +
                Path("archive.mpq") +
                "\n"
                "  1 \"Textures\\Beside.blp\" folder\n"
                "  2 \"Textures\\Nowhere.blp\" missing\n"
                "  3 \"\" replaceable 1\n"
                "exit 0\n" +
                Path("gone.mpq") +
                ": cannot read the file: no such file (left out of the data sources)\n");
  EXPECT_EQ(Run("info --data"), "exit 2\nusage: tarkel-cli info [--data PATH]... FILE\n");
}

TEST_F(InfoOriginsTest, AModelInsideAMapIsNamedByTheMapAndItsPath) {
  const std::string mdx = testing::WriteModel(testing::BoxModel(1), Path("unit.mdx"));
  const std::string blp = fixtures::PaletteBlp1(2, 2, 8, std::string(4, 1), "\xFF\xFF\xFF\xFF");
  ASSERT_TRUE(testing::WriteMpq(
      Path("map.w3x"), {{"war3mapImported\\Unit.mdx", ReadAll(mdx)}, {"Textures\\Box.blp", blp}}));
  EXPECT_EQ(TextureLines(Run("info '" + Path("map.w3x") + ":war3mapImported\\Unit.mdx'")),
            "Textures:\n  0 \"Textures\\Box.blp\" archive " + Path("map.w3x") + "\nexit 0\n");
}

}  // namespace
}  // namespace tarkel
