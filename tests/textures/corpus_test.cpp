// Every BLP and TGA file of the corpus of real files: each decodes to the size
// its entry gives or is refused with the error its entry names, cut-short
// copies load exactly from the listed length, and every readable BLP2 turns
// into a BLP1 that shows the same picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "corpus_files.h"
#include "missing_files.h"
#include "temp_folder.h"
#include "texture_fixtures.h"
#include "textures/blp1_decoder.h"
#include "textures/blp2_decoder.h"
#include "textures/blp2_to_blp1.h"
#include "textures/image_codecs.h"

namespace tarkel {
namespace {

// What a corpus texture gives: a picture of Width × Height, which cut-short
// copies still give exactly when they keep its first LoadsFrom bytes (all of
// mipmap 0's data; a palette picture's alpha plane may go, and so may
// anything after mipmap 0); or, for a file made to be refused, the kind of
// error it and every cut of it is refused with.
struct TextureOutcome {
  // Zero marks a file listed as refused; the tests choose their branch on Width alone.
  int32_t Width = 0;
  int32_t Height = 0;
  // Cuts are tried at LoadsFrom − 1 and at LoadsFrom, so the boundary is checked to the byte.
  std::size_t LoadsFrom = 0;
  // Read only when Width is 0; the default never reaches a check for a listed picture.
  FormatErrorKind Refused = FormatErrorKind::CannotOpen;
};

// A LoadsFrom of SIZE_MAX can never be reached by a cut length, so every cut of a refused file,
// like the whole file, must fail. It also keeps the boundary pair out of the cut list.
TextureOutcome Refused(FormatErrorKind kind) {
  return {0, 0, SIZE_MAX, kind};
}

using TextureTable = std::map<std::string, TextureOutcome>;

// Keys are file names inside the blp1 corpus folder. For example, the 8 × 8 Retera team colour
// file must decode from its first 1244 bytes.
const TextureTable kBlp1Files = {
    {"AMISD666__War3ModelView__test_model__Textures__RibbonNE1_blue.blp", {64, 32, 3858}},
    {"AMISD666__War3ModelView__test_model__war3mapImported__Flare.blp", {32, 32, 722}},
    {"AMISD666__War3ModelView__testmodel__Textures__YC_CityItems1.blp", {512, 512, 378647}},
    {"AMISD666__War3ModelView__testmodel__effec__yuanquan2_0.blp", {32, 32, 1793}},
    {"AMISD666__War3ModelView__testmodel__war3mapImported__bao0011_001.blp", {256, 256, 43100}},
    {"Retera__ReterasModelStudio__matrixeater__res__ReplaceableTextures__CommandButtons__BTNReplay-"
     "Play.blp",
     {40, 40, 2780}},
    {"Retera__ReterasModelStudio__matrixeater__res__ReplaceableTextures__TeamColor__TeamColor00."
     "blp",
     {8, 8, 1244}},
    {"Stan0033__War3-Model-Tuner__Wa3Tuner__Wa3Tuner__bin__Debug__net5.0-windows__Temp.blp",
     {64, 64, 3753}},
    {"flowtsohg__mdx-m3-viewer__examples__resources__Textures__SmileyGW.blp", {256, 256, 73014}},
    {"momordica2020__War3ModelSite__Models__初音__Miku1.blp", {256, 256, 47748}},
    {"python-pillow__Pillow__Tests__images__blp__blp1_alpha4.blp", {64, 64, 5276}},
    {"python-pillow__Pillow__Tests__images__blp__blp1_alpha5.blp", {256, 256, 66716}},
    {"python-pillow__Pillow__Tests__images__blp__blp1_jpeg.blp", {256, 256, 9499}},
    {"python-pillow__Pillow__Tests__images__blp__war3mapMap.blp", {256, 256, 19430}},
    {"stijnherfst__HiveWE__data__test map__war3mapMap.blp", {256, 256, 7907}},
    {"tdauth__wc3lib__src__app__test__BTN_cr_HOLYllllstrenth.blp", {64, 64, 4836}},
    {"tdauth__wc3lib__src__blp__test__BTNAbsorbMagic.blp", {64, 64, 5756}},
    {"tdauth__wc3lib__src__blp__test__BTNBox.blp", {64, 64, 4464}},
    {"tdauth__wc3lib__src__blp__test__SELECTION__SelectionCircleLarge.blp", {128, 128, 17564}},
    {"tdauth__wc3lib__src__editor__qblp__test__DISBTNMagic.blp", {64, 64, 3420}},
    {"tdauth__wc3lib__src__editor__qblp__test__TEAMCOLOR__TeamColor00.blp", {8, 8, 1227}},
};

// Both timeout files must be refused as CountTooLarge by the decoder, and the conversion test
// below expects Damaged for them.
const TextureTable kBlp2Files = {
    {"ericraio__vanilla-wow-addons__f__FuBar_DamageMetersFu__DamageMeters.blp", {16, 16, 1300}},
    {"ericraio__vanilla-wow-addons__i__IMBA__Mods__NaxxPlague__heigan__Erupt1.blp",
     {256, 256, 66708}},
    {"ericraio__vanilla-wow-addons__i__IMBA__textures__close.blp", {32, 32, 2196}},
    {"ericraio__vanilla-wow-addons__n__NotesUNeed__Artwork__NuNScale.blp", {16, 16, 1428}},
    {"ericraio__vanilla-wow-addons__n__NotesUNeed__Artwork__tNote.blp", {16, 16, 1300}},
    {"python-pillow__Pillow__Tests__images__blp__blp2_dxt1a.blp", {16, 16, 1300}},
    {"python-pillow__Pillow__Tests__images__blp__blp2_dxt3.blp", {256, 256, 66708}},
    {"python-pillow__Pillow__Tests__images__timeout-31c8f86233ea728339c6e586be7af661a09b5b98.blp",
     Refused(FormatErrorKind::CountTooLarge)},
    {"python-pillow__Pillow__Tests__images__timeout-d6ec061c4afdef39d3edf6da8927240bb07fe9b7.blp",
     Refused(FormatErrorKind::CountTooLarge)},
    {"vjeux__jsWoWModelViewer__assets__Item__Objectcomponents__weapon__axe_1h_blacksmithing_d_01."
     "blp",
     {256, 128, 33940}},
};

// The truncated cross-scan-line file is the one TGA refused, with UnexpectedEnd.
const TextureTable kTgaFiles = {
    {"ericraio__vanilla-wow-addons__s__SW_Stats__images__icon.tga", {16, 16, 273}},
    {"ericraio__vanilla-wow-addons__t__Tetris__texturen__1__0.tga", {32, 32, 1810}},
    {"python-pillow__Pillow__Tests__images__cross_scan_line_truncated.tga",
     Refused(FormatErrorKind::UnexpectedEnd)},
    {"python-pillow__Pillow__Tests__images__tga__common__200x32_la_bl_raw.tga", {200, 32, 12818}},
    {"python-pillow__Pillow__Tests__images__tga__common__200x32_rgb_bl_raw.tga", {200, 32, 19218}},
    {"python-pillow__Pillow__Tests__images__tga__common__200x32_rgba_tl_rle.tga", {200, 32, 25682}},
};

// Pairs a corpus subfolder with the table of its files; Folder also names the test instance.
struct CorpusKind {
  const char* Folder;
  const TextureTable* Files;
};

class CorpusTextures : public ::testing::TestWithParam<CorpusKind> {};

TEST_P(CorpusTextures, EachFileDecodesOrIsRefusedAsListed) {
  // CheckEachCorpusFile's result tells whether the folder was found. When it was not, the test is
  // skipped with the folder's path rather than failing.
  const bool found = testing::CheckEachCorpusFile(
      GetParam().Folder, *GetParam().Files, [](const auto& file, const TextureOutcome& want) {
        // DecodeAnyTexture picks the decoder itself; the name passed ends up in the error, as the
        // check on error().File shows.
        const auto decoded = DecodeAnyTexture(fixtures::ReadFile(file), file.filename().string());
        if (want.Width == 0) {
          ASSERT_FALSE(decoded);
          EXPECT_EQ(decoded.error().Kind, want.Refused) << Describe(decoded.error());
          EXPECT_EQ(decoded.error().File, file.filename().string());
          return;
        }
        ASSERT_TRUE(decoded) << Describe(decoded.error());
        EXPECT_EQ(decoded->Width, want.Width);
        EXPECT_EQ(decoded->Height, want.Height);
        // Four bytes per pixel, so a 200 × 32 TGA must hold 25,600 bytes.
        EXPECT_EQ(decoded->Pixels.size(), static_cast<std::size_t>(want.Width) * want.Height * 4);
      });
  if (!found) TARKEL_SKIP_MISSING(testing::CorpusFolder(GetParam().Folder).string());
}

// Cut lengths: every length up to 300 bytes, both sides of LoadsFrom and 60
// more spread over the file, each in a buffer of exactly that size.
TEST_P(CorpusTextures, CutShortCopiesLoadExactlyFromTheListedLength) {
  const bool found = testing::CheckEachCorpusFile(
      GetParam().Folder, *GetParam().Files, [](const auto& file, const TextureOutcome& want) {
        const std::string bytes = fixtures::ReadFile(file);
        std::vector<std::size_t> lengths;
        // All lengths below 300 are tried, so header fields are cut at every byte.
        for (std::size_t n = 0; n < std::min<std::size_t>(bytes.size(), 300); ++n) {
          lengths.push_back(n);
        }
        // Fifty-nine evenly spread cuts: for a 6,000-byte file, step 1 gives 100 and step 59 gives
        // 5,900.
        for (std::size_t step = 1; step < 60; ++step) lengths.push_back(bytes.size() * step / 60);
        // Refused files skip this pair, and their SIZE_MAX makes every cut in the list expect
        // failure.
        if (want.LoadsFrom != SIZE_MAX)
          lengths.insert(lengths.end(), {want.LoadsFrom - 1, want.LoadsFrom});
        // The longest possible cut, one byte short of the whole file.
        lengths.push_back(bytes.size() - 1);
        for (const std::size_t length : lengths) {
          // Lengths may repeat or reach the file's size, as a LoadsFrom equal to the size would
          // give; those lengths are not cuts and are skipped.
          if (length >= bytes.size()) continue;
          // Copying into a vector of exactly the cut's size puts any read past the cut outside the
          // allocation instead of into the rest of the file.
          const std::vector<char> cut(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(length));
          const auto decoded = DecodeAnyTexture(std::string_view(cut.data(), cut.size()), "cut");
          // For example, the 16 × 16 dxt1a file listed at 1300 must fail at 1299 and decode at
          // 1300.
          EXPECT_EQ(decoded.has_value(), length >= want.LoadsFrom) << "cut at " << length;
          if (decoded) {
            EXPECT_EQ(decoded->Width, want.Width) << "cut at " << length;
            EXPECT_EQ(decoded->Height, want.Height) << "cut at " << length;
          }
        }
      });
  if (!found) TARKEL_SKIP_MISSING(testing::CorpusFolder(GetParam().Folder).string());
}

// The lambda names each instance after its folder, so results appear as blp1, blp2 and tga.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTextures,
                         ::testing::Values(CorpusKind{"blp1", &kBlp1Files},
                                           CorpusKind{"blp2", &kBlp2Files},
                                           CorpusKind{"tga", &kTgaFiles}),
                         [](const auto& info) { return std::string(info.param.Folder); });

class CorpusConversion : public testing::TempFolderTest {};

TEST_F(CorpusConversion, EachReadableBlp2BecomesTheSamePictureInBlp1) {
  const bool found = testing::CheckEachCorpusFile(
      "blp2", kBlp2Files, [&](const auto& file, const TextureOutcome& want) {
        const std::string bytes = fixtures::ReadFile(file);
        // The conversion rewrites the file in place, so it runs on a copy and the corpus file is
        // never changed.
        const std::string copy = Path("copy.blp");
        fixtures::WriteFile(copy, bytes);
        const auto result = ConvertBlp2ToBlp1(copy, Blp2ConversionMode::Interactive);
        // Files listed as refused must come back Damaged, with the copy's bytes unchanged.
        if (want.Width == 0) {
          EXPECT_EQ(result.Outcome, Blp2Conversion::Damaged);
          EXPECT_EQ(fixtures::ReadFile(copy), bytes);
          return;
        }
        ASSERT_EQ(result.Outcome, Blp2Conversion::Converted) << Describe(result.Error);
        // The reference pixels come from the untouched BLP2 bytes, not from the rewritten copy.
        const auto original = DecodeBlp2(bytes, "original");
        const auto blp1 = DecodeBlp1(fixtures::ReadFile(copy), copy);
        ASSERT_TRUE(original && blp1);
        // Equal sizes mean both pixel buffers have the same length for the loop below.
        ASSERT_EQ(blp1->Width, want.Width);
        ASSERT_EQ(blp1->Height, want.Height);
        int largest = 0;
        for (std::size_t i = 0; i < original->Pixels.size(); ++i) {
          // The bytes are promoted to int before subtracting, so the difference can be negative
          // and abs gives its size; largest ends as the worst channel error over the whole
          // picture.
          largest = std::max(largest, std::abs(blp1->Pixels[i] - original->Pixels[i]));
        }
        // Corpus pictures may differ by up to 4 per byte, one more than the synthetic DXT1 picture
        // in blp2_to_blp1_test allows.
        EXPECT_LE(largest, 4);
      });
  if (!found) TARKEL_SKIP_MISSING(testing::CorpusFolder("blp2").string());
}

}  // namespace
}  // namespace tarkel
