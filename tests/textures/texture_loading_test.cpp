/*
 * Tests for texture lookup, texture loading and the team colour images. Each folder test first
 * builds a temporary tree of small BLP files around the model folder "Models/Unit". It then checks
 * how FindTextureFile matches case, separators, bare names and ancestor folders. It also checks
 * how LoadTextures fills one image per texture and reports the entries it could not load.
 */
#include "textures/texture_loading.h"

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "texture_fixtures.h"
#include "textures/texture_lookup.h"

namespace tarkel {
namespace {

using fixtures::PaletteBlp1;
using fixtures::WriteFile;

// A 2 × 2 paletted BLP1 whose every index is `index`.
std::string SmallBlp(char index) {
  // Alpha depth 8 with an all-0xFF alpha plane makes every pixel opaque, and TestPalette gives
  // index i a red of 3i, so index 1 reads back as red 3 and index 7 as red 21.
  return PaletteBlp1(2, 2, 8, std::string(4, index), "\xFF\xFF\xFF\xFF");
}

class TextureFolder : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    const auto& root = folder_;
    modelFolder_ = (root / "Models" / "Unit").string();
    WriteFile(root / "Models" / "Unit" / "unit.mdl", "");
    // Skin.BLP under TEXTURES and skin.blp under textures differ only by case, and the tests
    // expect the exact-case spelling to be chosen when one matches.
    WriteFile(root / "Models" / "Unit" / "TEXTURES" / "Skin.BLP", SmallBlp(1));
    WriteFile(root / "Models" / "Unit" / "textures" / "skin.blp",
              SmallBlp(2));  // the exact name wins
    WriteFile(root / "Models" / "Unit" / "TEXTURES" / "Only.blp", SmallBlp(1));
    WriteFile(root / "Models" / "Unit" / "Bare.blp", SmallBlp(3));
    WriteFile(root / "Textures" / "Ground.blp", SmallBlp(4));
    WriteFile(root / "Models" / "Textures" / "Ground.blp", SmallBlp(5));  // nearer ancestor
    // "BLP2 and more" is not a texture this loader decodes, so these two files are expected to be
    // reported as NotWc3Format.
    WriteFile(root / "Models" / "Unit" / "sub" / "wow.blp", "BLP2 and more");
    WriteFile(root / "Models" / "Unit" / "wow2.blp", "BLP2 and more");
    // The palette ends and mipmap 0 starts at byte 1180, so keeping 1181 bytes leaves one of the
    // eight pixel bytes (four indices plus four alpha), which should be reported as Damaged.
    WriteFile(root / "Models" / "Unit" / "cut.blp", SmallBlp(6).substr(0, 1181));
    WriteFile(root / "Models" / "Unit" / "LordaeronSummerTree.blp", SmallBlp(7));
  }

  std::string Found(std::string_view texturePath) {
    const auto file = FindTextureFile(modelFolder_, texturePath);
    if (!file) return "<none>";
    // FoundAs is the name the match was made under: the asked path, or only its bare file name
    // when the fallback was used.
    return std::filesystem::relative(file->Path, folder_).string() + " as " + file->FoundAs;
  }

  std::string modelFolder_;
};

TEST_F(TextureFolder, LookupMatchesCaseSeparatorsBareNamesAndAncestors) {
  EXPECT_EQ(Found("textures\\skin.blp"), "Models/Unit/textures/skin.blp as textures\\skin.blp");
  EXPECT_EQ(Found("Textures\\SKIN.blp"), "Models/Unit/TEXTURES/Skin.BLP as Textures\\SKIN.blp");
  EXPECT_EQ(Found("textures/Skin.BLP"), "Models/Unit/textures/skin.blp as textures/Skin.BLP");
  EXPECT_EQ(Found("textures\\only.blp"), "Models/Unit/TEXTURES/Only.blp as textures\\only.blp");
  // No folder of that path exists, so the lookup falls back to the bare file name in the model
  // folder itself.
  EXPECT_EQ(Found("No\\Such\\Folder\\bare.BLP"), "Models/Unit/Bare.blp as bare.BLP");
  // Ground.blp exists under both Textures and Models/Textures, and the one under Models is
  // expected because that folder is the nearer ancestor of Models/Unit.
  EXPECT_EQ(Found("Textures\\ground.blp"), "Models/Textures/Ground.blp as Textures\\ground.blp");
  EXPECT_EQ(Found("Textures\\Missing.blp"), "<none>");
  EXPECT_EQ(Found(""), "<none>");
  EXPECT_EQ(Found("textures"), "<none>");  // a folder is not a texture file
  EXPECT_EQ(BareFileName("a\\b/c.blp"), "c.blp");
  EXPECT_EQ(BareFileName("c.blp"), "c.blp");
}

TEST_F(TextureFolder, LookupWorksFromAModelFolderWithATrailingSeparator) {
  modelFolder_ += "/";
  EXPECT_EQ(Found("Textures\\ground.blp"), "Models/Textures/Ground.blp as Textures\\ground.blp");
}

// Replaceable id 1 should give the 8-wide team colour image and id 2 the 32-wide glow. Id -1
// should give an empty image with no report entry.
TEST_F(TextureFolder, LoadTexturesFillsEveryEntryAndReportsTheProblems) {
  std::vector<TTexture> textures(9);
  textures[0].Image = "Textures\\Skin.blp";
  textures[1].ReplaceableId = 1;
  textures[2].ReplaceableId = 2;
  textures[3].ReplaceableId = 36;  // any other tree id: Lordaeron Summer
  textures[4].ReplaceableId = 32;  // AshenTree.blp is not there
  textures[5].ReplaceableId = -1;
  textures[6].Image = "sub\\wow.blp";
  textures[7].Image = "elsewhere\\WOW2.blp";
  textures[8].Image = "cut.blp";

  // What an earlier load left: replaced, not kept.
  TexturePixels pixels(12, RgbaImage{1, 1, {1, 2, 3, 4}});
  const auto report = LoadTextures(textures, modelFolder_, TeamColor{1, 0, 0}, pixels);

  // Report entries follow texture order. Their Detail text is copied from the actual report,
  // because only the Damaged entry's text is checked, and only for the file name.
  const std::vector<TextureReportEntry> wantReport{
      {TextureProblem::NotFound, "AshenTree.blp", ""},
      {TextureProblem::NotWc3Format, "sub\\wow.blp", report.size() > 1 ? report[1].Detail : ""},
      {TextureProblem::NotWc3Format, "WOW2.blp", report.size() > 2 ? report[2].Detail : ""},
      {TextureProblem::Damaged, "cut.blp", report.size() > 3 ? report[3].Detail : ""},
  };
  EXPECT_EQ(report, wantReport);
  EXPECT_NE(report.back().Detail.find("cut.blp"), std::string::npos) << report.back().Detail;

  ASSERT_EQ(pixels.size(), textures.size());
  EXPECT_EQ(pixels[0].Pixels[0], 3);  // palette index 1: red 3
  EXPECT_EQ(pixels[1].Width, 8);
  EXPECT_EQ(pixels[2].Width, 32);
  EXPECT_EQ(pixels[3].Pixels[0], 21);  // index 7
  EXPECT_EQ(pixels[5], RgbaImage{});
  for (const int missing : {4, 6, 7, 8}) EXPECT_EQ(pixels[missing], PlaceholderImage()) << missing;
}

TEST(TeamColourImages, ColourAndGlowFollowTheTeamColour) {
  const RgbaImage colour = TeamColorImage(TeamColor{1, 0, 0});
  ASSERT_EQ(colour.Width, 8);
  ASSERT_EQ(colour.Height, 8);
  for (std::size_t i = 0; i < colour.Pixels.size(); i += 4) {
    ASSERT_EQ(std::vector<uint8_t>(colour.Pixels.begin() + i, colour.Pixels.begin() + i + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
  }
  // 0.5 × 255 = 127.5 rounds to 128, and a channel of 2.0 is clamped to 255.
  EXPECT_EQ(TeamColorImage(TeamColor{0.5f, 0.2f, 2.0f}).Pixels[0], 128);  // rounded
  EXPECT_EQ(TeamColorImage(TeamColor{0.5f, 0.2f, 2.0f}).Pixels[2], 255);  // clamped

  const RgbaImage glow = TeamGlowImage(TeamColor{1, 0, 0});
  ASSERT_EQ(glow.Width, 32);
  ASSERT_EQ(glow.Height, 32);
  // The glow centre is column 16, row 15, at 4 bytes per pixel: (15 × 32 + 16) × 4 = 1984.
  const std::size_t centre = (15 * 32 + 16) * 4;
  // Colour is scaled by the alpha, so full red gives 126 and red 0.5 gives 63.
  EXPECT_EQ(std::vector<uint8_t>(glow.Pixels.begin() + centre, glow.Pixels.begin() + centre + 4),
            (std::vector<uint8_t>{126, 0, 0, 126}));
  EXPECT_EQ(TeamGlowImage(TeamColor{0.5f, 0, 0}).Pixels[centre], 63);
}

TEST(TeamColourImages, GlowIsARoundSoftSpotWithTheGivenCentreRow) {
  const std::vector<int> centreRow{0,  0,  1,   1,   3,   5,   9,   16,  25,  37, 52,
                                   68, 86, 102, 115, 123, 126, 123, 115, 102, 86, 68,
                                   52, 37, 25,  16,  9,   5,   3,   1,   1,   0};
  for (int x = 0; x < 32; ++x) EXPECT_EQ(TeamGlowAlpha(x, 15), centreRow[x]) << "column " << x;
  for (int d = -15; d <= 15; ++d) {
    // Column 16 read down the rows gives the same profile as row 15 read across, so alpha depends
    // on the distance from (16, 15).
    EXPECT_EQ(TeamGlowAlpha(16, 15 + d), centreRow[16 + d]) << "row " << 15 + d;
  }
  for (int x = 0; x < 32; ++x) {
    // Rows 0 and 30 lie 15 from the centre row, and the profile has already reached 0 one step
    // earlier.
    EXPECT_EQ(TeamGlowAlpha(x, 0), 0);
    EXPECT_EQ(TeamGlowAlpha(x, 30), 0);
    EXPECT_EQ(TeamGlowAlpha(x, 31), 0);
    EXPECT_EQ(TeamGlowAlpha(0, x), 0);
  }
  // Round: equal distances give equal alpha, and it falls off outwards.
  EXPECT_EQ(TeamGlowAlpha(16 + 3, 15 + 4), TeamGlowAlpha(16 + 5, 15));
  EXPECT_GT(TeamGlowAlpha(18, 17), TeamGlowAlpha(19, 18));
}

}  // namespace
}  // namespace tarkel
