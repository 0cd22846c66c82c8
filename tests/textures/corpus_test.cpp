// Every BLP and TGA file of the corpus of real files: each decodes to the
// size its header states or fails with a clear error, every cut-short copy
// fails cleanly, and every convertible BLP2 turns into a BLP1 that shows the
// same picture.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/byte_reader.h"
#include "texture_fixtures.h"
#include "textures/blp1_decoder.h"
#include "textures/blp2_decoder.h"
#include "textures/blp2_to_blp1.h"
#include "textures/image_codecs.h"

namespace tarkel {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(const char* kind) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(TARKEL_CORPUS_DIR) / kind;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Width and height as the header states them (BLP at byte 12, TGA at 12 as
// 16-bit values).
std::pair<int64_t, int64_t> HeaderSize(const std::string& bytes, bool tga) {
  ByteReader reader(bytes);
  reader.Seek(12);
  if (tga) return {reader.U16(), reader.U16()};
  const int32_t width = reader.I32();
  return {width, reader.I32()};
}

// Files the corpus marks as made to be rejected.
bool IsMalformed(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.find("timeout-") != std::string::npos ||
         name.find("cross_scan_line_truncated") != std::string::npos;
}

class CorpusKind : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusKind, EveryFileDecodesToItsStatedSizeOrFailsClearly) {
  const auto files = CorpusFiles(GetParam());
  if (files.empty()) GTEST_SKIP() << "no corpus at " << TARKEL_CORPUS_DIR;
  const bool tga = std::string(GetParam()) == "tga";
  for (const auto& file : files) {
    const std::string bytes = fixtures::ReadFile(file);
    const auto decoded = DecodeAnyTexture(bytes, file.filename().string());
    const bool unsupported = !tga && ClassifyBlp2(bytes) == Blp2Content::UnknownCompression;
    if (IsMalformed(file) || unsupported) {
      ASSERT_FALSE(decoded) << file.filename();
      EXPECT_EQ(decoded.error().File, file.filename().string());
      EXPECT_FALSE(decoded.error().Detail.empty()) << file.filename();
      continue;
    }
    ASSERT_TRUE(decoded) << Describe(decoded.error());
    const auto [width, height] = HeaderSize(bytes, tga);
    EXPECT_EQ(decoded->Width, width) << file.filename();
    EXPECT_EQ(decoded->Height, height) << file.filename();
    EXPECT_EQ(decoded->Pixels.size(), static_cast<std::size_t>(width * height * 4));
  }
}

// Cut lengths: every length up to 300 bytes and then 60 more spread over the
// file, each in a buffer of exactly that size.
TEST_P(CorpusKind, CutShortCopiesFailCleanly) {
  const auto files = CorpusFiles(GetParam());
  if (files.empty()) GTEST_SKIP() << "no corpus at " << TARKEL_CORPUS_DIR;
  for (const auto& file : files) {
    const std::string bytes = fixtures::ReadFile(file);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < std::min<std::size_t>(bytes.size(), 300); ++n) lengths.push_back(n);
    for (std::size_t step = 1; step < 60; ++step) lengths.push_back(bytes.size() * step / 60);
    lengths.push_back(bytes.size() - 1);
    for (const std::size_t length : lengths) {
      if (length >= bytes.size()) continue;
      const std::vector<char> cut(bytes.begin(),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(length));
      const auto decoded = DecodeAnyTexture(std::string_view(cut.data(), cut.size()), "cut");
      if (decoded) {
        // What still decodes is whole: palette alpha or data past mipmap 0 was cut.
        EXPECT_EQ(decoded->Pixels.size(),
                  static_cast<std::size_t>(decoded->Width) * decoded->Height * 4);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusKind, ::testing::Values("blp1", "blp2", "tga"));

TEST(CorpusConversion, EveryConvertibleBlp2BecomesTheSamePictureInBlp1) {
  const auto files = CorpusFiles("blp2");
  if (files.empty()) GTEST_SKIP() << "no corpus at " << TARKEL_CORPUS_DIR;
  fixtures::TemporaryFolder folder;
  int converted = 0;
  for (const auto& file : files) {
    const std::string bytes = fixtures::ReadFile(file);
    const auto copy = folder.Path() / file.filename();
    fixtures::WriteFile(copy, bytes);
    const auto result = ConvertBlp2ToBlp1(copy.string(), Blp2ConversionMode::Interactive);
    const auto original = DecodeBlp2(bytes, "original");
    if (!original) {
      EXPECT_NE(result.Outcome, Blp2Conversion::Converted) << file.filename();
      EXPECT_EQ(fixtures::ReadFile(copy), bytes) << file.filename();
      continue;
    }
    ASSERT_EQ(result.Outcome, Blp2Conversion::Converted) << Describe(result.Error);
    ++converted;
    const auto blp1 = DecodeBlp1(fixtures::ReadFile(copy), copy.string());
    ASSERT_TRUE(blp1) << Describe(blp1.error());
    ASSERT_EQ(blp1->Width, original->Width);
    ASSERT_EQ(blp1->Height, original->Height);
    int largest = 0;
    for (std::size_t i = 0; i < original->Pixels.size(); ++i) {
      largest = std::max(largest, std::abs(blp1->Pixels[i] - original->Pixels[i]));
    }
    EXPECT_LE(largest, 4) << file.filename();
  }
  EXPECT_GE(converted, 1);
}

}  // namespace
}  // namespace tarkel
