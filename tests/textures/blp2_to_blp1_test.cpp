/*
 * Runs ConvertBlp2ToBlp1 on files in a temporary folder and checks the outcome, whether the result
 * asks to be announced, and what ends up on disk. A successful conversion must decode as BLP1 to
 * nearly the same pixels as the BLP2 source. Each failure must leave the file's bytes and the
 * folder's contents as they were, with the error naming the path.
 */
#include "textures/blp2_to_blp1.h"

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "texture_fixtures.h"
#include "textures/blp1_decoder.h"
#include "textures/blp2_decoder.h"

namespace tarkel {
namespace {

using fixtures::Blp2File;
using fixtures::ReadFile;
using fixtures::WriteFile;

class Blp2ToBlp1 : public testing::TempFolderTest {};

// An 8 × 8 DXT1 picture of four blocks whose red first colour ranks above blue, giving four-colour
// mode. Each index byte gives one whole row a single entry, so rows 0 to 3 take entries 0 to 3,
// and c0's green rises by 8 from one block to the next.
std::string Dxt1Picture() {
  std::string blocks;
  for (int i = 0; i < 4; ++i) {
    blocks += fixtures::DxtColours(fixtures::Rgb565(31, 8 * i, 0), fixtures::Rgb565(0, 0, 31),
                                   {0x00, 0x55, 0xAA, 0xFF});
  }
  return Blp2File(2, 0, 0, 8, 8, blocks);
}

TEST_F(Blp2ToBlp1, ConvertsInPlaceToABlp1OfTheSamePicture) {
  const auto path = folder_ / "skin.blp";
  const std::string blp2 = Dxt1Picture();
  WriteFile(path, blp2);
  const auto result = ConvertBlp2ToBlp1(path.string(), Blp2ConversionMode::Interactive);
  EXPECT_EQ(result.Outcome, Blp2Conversion::Converted) << Describe(result.Error);
  EXPECT_TRUE(result.Announce);
  const auto converted = DecodeBlp1(ReadFile(path), "skin.blp");
  ASSERT_TRUE(converted) << Describe(converted.error());
  const auto original = DecodeBlp2(blp2, "skin.blp");
  ASSERT_TRUE(original);
  ASSERT_EQ(converted->Pixels.size(), original->Pixels.size());
  for (std::size_t i = 0; i < original->Pixels.size(); ++i) {
    // The BLP1 need not match exactly: each channel byte may be off by up to 3.
    ASSERT_NEAR(converted->Pixels[i], original->Pixels[i], 3) << "byte " << i;
  }
  // A successful in-place conversion must leave no sibling named path + ".tmp" behind.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(Blp2ToBlp1, WritesToAnotherFileWhenGivenOne) {
  const auto source = folder_ / "in.blp";
  const auto target = folder_ / "out.blp";
  WriteFile(source, Dxt1Picture());
  const auto result =
      ConvertBlp2ToBlp1(source.string(), Blp2ConversionMode::Quiet, target.string());
  EXPECT_EQ(result.Outcome, Blp2Conversion::Converted);
  EXPECT_FALSE(result.Announce);  // the M2 import says nothing per texture
  // With a separate target the source keeps its BLP2 bytes, and the target begins with the BLP1
  // magic.
  EXPECT_EQ(ReadFile(source), Dxt1Picture());
  EXPECT_EQ(ReadFile(target).substr(0, 4), "BLP1");
}

TEST_F(Blp2ToBlp1, EveryFailureLeavesTheFileUntouched) {
  std::string blp1 = Dxt1Picture();
  // Changing the fourth byte makes the magic BLP1, which the converter refuses as NotBlp2.
  blp1[3] = '1';
  std::string cut = Dxt1Picture();
  // Losing the last data byte must give Damaged, not a converted file.
  cut.resize(cut.size() - 1);
  struct Case {
    std::string Bytes;
    Blp2ConversionMode Mode;
    Blp2Conversion Want;
    bool WantAnnounce;
  };
  // The mode hides the announcement only for NotBlp2. The UnsupportedType case shows that the
  // other failures are announced even in Quiet mode, and an empty file counts as NotBlp2.
  const std::vector<Case> cases{
      {blp1, Blp2ConversionMode::Interactive, Blp2Conversion::NotBlp2, true},
      {blp1, Blp2ConversionMode::Quiet, Blp2Conversion::NotBlp2, false},
      {Blp2File(2, 0, 0, 4, 4, std::string(8, '\0'), 0), Blp2ConversionMode::Quiet,
       Blp2Conversion::UnsupportedType, true},
      {Blp2File(2, 2, 1, 4, 4, std::string(16, '\0')), Blp2ConversionMode::Interactive,
       Blp2Conversion::UnknownCompression, true},
      {cut, Blp2ConversionMode::Interactive, Blp2Conversion::Damaged, true},
      {"", Blp2ConversionMode::Interactive, Blp2Conversion::NotBlp2, true},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    // Each case gets its own folder, so finding exactly one entry at the end shows that no
    // temporary or output file was left.
    const auto folder = folder_ / ("case" + std::to_string(n));
    std::filesystem::create_directories(folder);
    const auto path = folder / "t.blp";
    WriteFile(path, cases[n].Bytes);
    const auto result = ConvertBlp2ToBlp1(path.string(), cases[n].Mode);
    EXPECT_EQ(result.Outcome, cases[n].Want) << "case " << n;
    EXPECT_EQ(result.Announce, cases[n].WantAnnounce) << "case " << n;
    EXPECT_EQ(result.Error.File, path.string()) << "case " << n;
    EXPECT_EQ(ReadFile(path), cases[n].Bytes) << "case " << n;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "case " << n;
  }
}

TEST_F(Blp2ToBlp1, AMissingFileIsSkippedSilently) {
  // A path that does not exist gives CannotOpen and is not announced, even in Interactive mode.
  const auto result =
      ConvertBlp2ToBlp1((folder_ / "none.blp").string(), Blp2ConversionMode::Interactive);
  EXPECT_EQ(result.Outcome, Blp2Conversion::CannotOpen);
  EXPECT_FALSE(result.Announce);
}

TEST_F(Blp2ToBlp1, AnUnwritableTargetIsReportedAndTheSourceKept) {
  const auto source = folder_ / "in.blp";
  WriteFile(source, Dxt1Picture());
  // The target's parent folders do not exist, so the write fails as CannotWrite, which is
  // announced, and the source keeps its bytes.
  const auto result = ConvertBlp2ToBlp1(source.string(), Blp2ConversionMode::Interactive,
                                        (folder_ / "no" / "such" / "out.blp").string());
  EXPECT_EQ(result.Outcome, Blp2Conversion::CannotWrite);
  EXPECT_TRUE(result.Announce);
  EXPECT_EQ(ReadFile(source), Dxt1Picture());
}

}  // namespace
}  // namespace tarkel
