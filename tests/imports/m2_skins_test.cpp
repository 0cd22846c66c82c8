/*
 * Tests how an M2 import finds, converts and renames the BLP skin files beside a model. Each
 * fixture test writes real files into a temporary folder, then builds a Model by hand or an M2
 * file through the test writer. It checks which paths the skin search returns, which texture names
 * get rewritten and which files change on disk. A skin counts as converted when its first four
 * bytes turn from BLP2 to BLP1, and as untouched only when every byte is unchanged.
 */
#include "imports/m2_skins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "imports/folder_search.h"
#include "imports/m2_import.h"
#include "imports/m2_test_file.h"
#include "model/byte_reader.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

using ::testing::ElementsAre;

// A 2 x 2 BLP2 file with a palette, the kind World of Warcraft skins use.
std::string Blp2Palette() {
  ByteWriter w;
  w.Raw("BLP2");
  w.U32(1);  // type
  w.U8(1);   // palette
  w.U8(0);   // no alpha
  w.U8(0);
  w.U8(0);
  w.U32(2);
  w.U32(2);
  // The first mip level starts after the 148 header bytes written above and the 256-entry, 4-byte
  // palette. The header is 20 bytes of fields plus 16 offsets and 16 sizes of 4 bytes each. The
  // size of 4 is one palette index per pixel of the 2 x 2 image.
  constexpr uint32_t kMip0 = 148 + 1024;
  w.U32(kMip0);
  for (int i = 1; i < 16; ++i) w.U32(0);
  w.U32(4);
  for (int i = 1; i < 16; ++i) w.U32(0);
  for (int i = 0; i < 256; ++i) w.U32(0x00102030u * static_cast<uint32_t>(i % 5));
  w.Raw(std::string("\x00\x01\x02\x03", 4));
  return w.Take();
}

class M2Skins : public testing::TempFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string ModelPath() const { return Path("Unit.m2"); }

  static Model WithTextures(std::vector<std::string> images) {
    Model model;
    model.ModelName = "Unit";
    for (std::string& image : images) model.Textures.emplace_back().Image = std::move(image);
    return model;
  }
  static std::vector<std::string> Images(const Model& model) {
    std::vector<std::string> images;
    for (const TTexture& texture : model.Textures) images.push_back(texture.Image);
    return images;
  }
};

// Matching "abcabc" against "*abc" needs the star to take a run of three, not stop at the first
// "abc". An empty pattern matches only an empty name.
TEST(FolderSearch, WildcardsMatchAnyRunAndIgnoreLetterCase) {
  EXPECT_TRUE(MatchesWildcard("UNIT_skin01.BLP", "Unit*Skin*1*.blp"));
  EXPECT_TRUE(MatchesWildcard("UnitSkin.blp", "Unit*Skin*.blp"));
  EXPECT_TRUE(MatchesWildcard("abcabc", "*abc"));
  EXPECT_FALSE(MatchesWildcard("UnitSkin.blp2", "Unit*.blp"));
  EXPECT_FALSE(MatchesWildcard("Uni.blp", "Unit*.blp"));
  EXPECT_TRUE(MatchesWildcard("", "*"));
  EXPECT_FALSE(MatchesWildcard("a", ""));
}

TEST_F(M2Skins, TheModelsOwnFilesAndItsNamedTexturesAreConverted) {
  for (const char* name : {"unit_b.BLP", "Unit_a.blp", "Foo.BLP", "Other.blp", "Unit.txt"}) {
    Write(name, "x");
  }
  // A folder whose name looks like a skin must not be listed as a file.
  std::filesystem::create_directory(folder_ / "UnitDir.blp");
  // Folder parts of a name are dropped and letter case is ignored, so "Textures\\foo.blp" finds
  // Foo.BLP. "Missing.blp" and the literal "*.blp" add nothing. Unit_a.blp, both an own file and a
  // named texture, appears once. Own files come first, then named ones.
  const Model model = WithTextures({"Textures\\foo.blp", "Unit_a.blp", "Missing.blp", "*.blp"});
  EXPECT_THAT(m2::SkinFilesToConvert(ModelPath(), model),
              ElementsAre(Path("Unit_a.blp"), Path("unit_b.BLP"), Path("Foo.BLP")));
}

TEST_F(M2Skins, SkinNamesResolveAgainstTheFolder) {
  for (const char* name : {"UnitSkinA1.blp", "UnitSkinB2.blp", "UnitSkinC3.blp", "Other.blp"}) {
    Write(name, "x");
  }
  // Numbered skins: each name's last digit of 1, 2, 3 picks the file; a name
  // with none of them takes the first skin file.
  Model numbered =
      WithTextures({"Unit_Skin01.blp", "Unit_Skin02.blp", "Unit_Skin03.blp", "UnitSkin13.blp",
                    "Creature\\Unit\\UnitSkin.blp", "Textures\\Other.blp"});
  // "UnitSkin13.blp" ends in 3, so it resolves like Skin03. Textures\\Other.blp is not a skin name
  // and keeps its path.
  m2::ResolveSkinNames(ModelPath(), numbered);
  EXPECT_THAT(Images(numbered),
              ElementsAre("UnitSkinA1.blp", "UnitSkinB2.blp", "UnitSkinC3.blp", "UnitSkinC3.blp",
                          "UnitSkinA1.blp", "Textures\\Other.blp"));

  // Without numbered skins every skin texture takes the first skin file;
  // a name with folders does not count as numbered.
  Model plain = WithTextures({"Unit_Skin01.blp", "Creature\\Unit2\\UnitSkin3.blp"});
  m2::ResolveSkinNames(ModelPath(), plain);
  EXPECT_THAT(Images(plain), ElementsAre("UnitSkinA1.blp", "UnitSkinA1.blp"));

  // No file matches: the name stays.
  Model other = WithTextures({"Unit_Skin01.blp"});
  // With this model name none of the Unit files match the skin search.
  other.ModelName = "Bear";
  m2::ResolveSkinNames(ModelPath(), other);
  EXPECT_THAT(Images(other), ElementsAre("Unit_Skin01.blp"));
}

TEST_F(M2Skins, ImportConvertsTheSkinsBesideTheModelAndResolvesTheirNames) {
  test::M2TestModel m = test::MinimalM2();
  // The nameless first texture is expected to resolve to the skin file. The second matches
  // cape.blp only because letter case is ignored.
  m.Textures = {{11, 0, ""}, {0, 0, "Creature\\Unit\\Cape.blp"}};
  Write("Unit.m2", test::WriteM2(m));
  Write("unit_skin01.BLP", Blp2Palette());
  Write("cape.blp", Blp2Palette());
  Write("Other.blp", Blp2Palette());
  const std::string blp1 = "BLP1 already converted";
  // A file already in BLP1 form is neither converted nor reported.
  Write("Unit_Old.blp", blp1);
  std::string damaged = Blp2Palette();
  // Cutting the file to 200 bytes ends it inside the palette, so its conversion fails. The import
  // still succeeds and records one notice naming the file.
  damaged.resize(200);
  Write("UnitBroken.blp", damaged);

  std::vector<std::string> converted;
  const Expected<LoadedModel> loaded =
      ImportM2(ModelPath(), SkinConversion::ConvertInPlace, &converted);
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_EQ(Read("unit_skin01.BLP").substr(0, 4), "BLP1");
  EXPECT_EQ(Read("cape.blp").substr(0, 4), "BLP1");
  EXPECT_EQ(Read("Other.blp"), Blp2Palette());
  EXPECT_EQ(Read("Unit_Old.blp"), blp1);
  EXPECT_EQ(Read("UnitBroken.blp"), damaged);
  EXPECT_THAT(converted, ElementsAre(Path("unit_skin01.BLP"), Path("cape.blp")));
  ASSERT_EQ(loaded->Notices.size(), 1u);
  EXPECT_EQ(loaded->Notices[0].Kind, ReadNoticeKind::SkinNotConverted);
  EXPECT_THAT(loaded->Notices[0].Section, ::testing::HasSubstr("UnitBroken.blp"));
  EXPECT_THAT(Images(loaded->Value), ElementsAre("unit_skin01.BLP", "Creature\\Unit\\Cape.blp"));
}

// Reading only (tarkel-cli info, export-obj): the same model, names resolved
// the same way, and every file beside it as it was.
TEST_F(M2Skins, ImportLeavingTheSkinsWritesNothing) {
  test::M2TestModel m = test::MinimalM2();
  m.Textures = {{11, 0, ""}};
  Write("Unit.m2", test::WriteM2(m));
  Write("unit_skin01.BLP", Blp2Palette());
  const Expected<LoadedModel> loaded = ImportM2(ModelPath(), SkinConversion::Leave);
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_EQ(Read("unit_skin01.BLP"), Blp2Palette());
  EXPECT_TRUE(loaded->Notices.empty());
  EXPECT_THAT(Images(loaded->Value), ElementsAre("unit_skin01.BLP"));
  // Only Unit.m2 and the skin are here, so no copy or other file was written beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

TEST_F(M2Skins, AFailedImportTouchesNoFile) {
  test::M2TestModel m = test::MinimalM2();
  // Index 9 points past the three-entry vertex list, so the import fails before any skin is
  // converted.
  m.Views[0].Triangles[0] = 9;
  Write("Unit.m2", test::WriteM2(m));
  Write("Unit_Skin01.blp", Blp2Palette());
  EXPECT_FALSE(ImportM2(ModelPath(), SkinConversion::ConvertInPlace).has_value());
  EXPECT_EQ(Read("Unit_Skin01.blp"), Blp2Palette());
}

}  // namespace
}  // namespace tarkel
