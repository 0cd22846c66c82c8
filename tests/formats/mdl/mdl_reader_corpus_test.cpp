// Real MDL files made by other tools: each reads, or fails with an error of
// the kind its content calls for; cut short or with damaged numbers, none
// of them crashes the reader or makes it read outside the text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "formats/mdl/mdl_read_support.h"
#include "missing_files.h"

namespace tarkel {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusMdlFiles() {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(TARKEL_CORPUS_DIR) / "mdl";
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".mdl") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The error a file calls for, judged from its content; nullopt when it
// should read.
std::optional<FormatErrorKind> ExpectedFailure(const fs::path& path, const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return FormatErrorKind::WrongFormat;
  std::smatch version;
  static const std::regex kVersion(R"(FormatVersion\s+(\d+))");
  if (std::regex_search(text, version, kVersion) && !IsKnownVersion(std::stoi(version[1]))) {
    return FormatErrorKind::UnsupportedVersion;
  }
  // A vertex count far beyond what the file holds (a deliberately broken file).
  if (text.find("Vertices 4294967295") != std::string::npos) return FormatErrorKind::CountTooLarge;
  // A converter fixture whose only geoset has one vertex and triangles past it.
  if (path.filename() == "zengfanfan__war3mdlx__test__all.mdl")
    return FormatErrorKind::BadReference;
  return std::nullopt;
}

TEST(MdlReadCorpus, EveryFileReadsOrFailsWithTheRightKindOfError) {
  const auto files = CorpusMdlFiles();
  if (files.empty()) TARKEL_SKIP_MISSING(TARKEL_CORPUS_DIR "/mdl");
  for (const auto& path : files) {
    const std::string text = Contents(path);
    const auto result = ReadMdl(path.string());
    const auto expected = ExpectedFailure(path, text);
    if (!expected) {
      EXPECT_TRUE(result) << Describe(result.error());
      continue;
    }
    ASSERT_FALSE(result) << path.filename() << " read although it should not";
    EXPECT_EQ(result.error().Kind, *expected) << Describe(result.error());
    EXPECT_EQ(result.error().File, path.string());
  }
}

TEST(MdlReadCorpus, SpotChecksOfKnownFiles) {
  const fs::path folder = fs::path(TARKEL_CORPUS_DIR) / "mdl";
  if (!fs::is_directory(folder)) TARKEL_SKIP_MISSING(folder.string());

  // Every feature of the format, but triangles past the geoset's one vertex.
  const auto all = ReadMdl((folder / "zengfanfan__war3mdlx__test__all.mdl").string());
  ASSERT_FALSE(all);
  EXPECT_EQ(all.error().Kind, FormatErrorKind::BadReference);
  EXPECT_EQ(Describe(all.error().Place), "geoset 0 triangle list 0 entry 1");

  // A header count of textures that disagrees with the Bitmap blocks.
  const auto cube = ReadMdl((folder / "zengfanfan__war3mdlx__test__cube.mdl").string());
  ASSERT_TRUE(cube) << Describe(cube.error());
  EXPECT_EQ(cube->Value.Textures.size(), 5u);
  const std::vector<ReadNotice> want = {{ReadNoticeKind::BlockCountMismatch, "Textures", 4, 5}};
  EXPECT_EQ(cube->Notices, want);

  const auto orc = ReadMdl((folder / "tdauth__wc3lib__src__mdlx__test__Orc_Exp.mdl").string());
  ASSERT_TRUE(orc) << Describe(orc.error());
  EXPECT_EQ(orc->Value.ModelName, "Orc_Exp");
  EXPECT_FALSE(orc->Value.Geosets.empty());
  EXPECT_FALSE(orc->Value.Controllers.empty());
}

// The model `make run` opens: it reads cleanly and shows what the editor is
// for (geosets, a team-colour texture, a skeleton, a stand and a walk).
TEST(MdlReadSample, TheBundledModelReadsWithoutNotices) {
  const auto sample = ReadMdl(TARKEL_SAMPLE_MDL);
  ASSERT_TRUE(sample) << Describe(sample.error());
  const Model& model = sample->Value;
  EXPECT_TRUE(sample->Notices.empty());
  EXPECT_GE(model.Geosets.size(), 2u);
  std::vector<std::string> sequences;
  for (const auto& sequence : model.Sequences) sequences.push_back(sequence.Name);
  EXPECT_THAT(sequences, ::testing::IsSupersetOf({"Stand", "Walk"}));
  EXPECT_TRUE(std::any_of(model.Textures.begin(), model.Textures.end(),
                          [](const TTexture& texture) { return texture.ReplaceableId == 1; }));
  EXPECT_FALSE(model.Bones.empty());
  EXPECT_FALSE(model.Helpers.empty());
  EXPECT_FALSE(model.GeosetAnims.empty());
}

// Positions to cut a file at: evenly spread, plus every byte of the first
// few hundred (where the headers are), kept small enough for sanitizer runs.
std::vector<std::size_t> CutPoints(std::size_t size) {
  std::vector<std::size_t> points;
  constexpr std::size_t kSpread = 20;
  for (std::size_t i = 0; i < kSpread; ++i) points.push_back(size * i / kSpread);
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 300); i += 3) points.push_back(i);
  return points;
}

TEST(MdlReadCorpus, CutShortTextGivesAnErrorOrAModelNeverACrash) {
  const auto files = CorpusMdlFiles();
  if (files.empty()) TARKEL_SKIP_MISSING(TARKEL_CORPUS_DIR "/mdl");
  for (const auto& path : files) {
    const std::string text = Contents(path);
    for (const std::size_t cut : CutPoints(text.size())) {
      // A fresh buffer of exactly the cut length, so a sanitizer sees any over-read.
      const std::string prefix = text.substr(0, cut);
      const auto result = ReadMdlText(prefix, "cut.mdl");
      if (!result) {
        EXPECT_FALSE(result.error().Detail.empty()) << path.filename() << " cut at " << cut;
      }
    }
  }
}

TEST(MdlReadCorpus, DamagedNumbersGiveAnErrorOrAModelNeverACrash) {
  const auto files = CorpusMdlFiles();
  if (files.empty()) TARKEL_SKIP_MISSING(TARKEL_CORPUS_DIR "/mdl");
  const char* const kDamage[] = {"1.2.3", "-", "99999999999999999999", "1e99999", "x", "{", "}",
                                 "\"",    ":"};
  std::size_t errors = 0;
  for (const auto& path : files) {
    const std::string text = Contents(path);
    // Up to 24 digits spread over the file, fewer in large files so that a
    // sanitizer run stays quick; each damaged in every way.
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] >= '0' && text[i] <= '9') digits.push_back(i);
    }
    constexpr std::size_t kBytesPerDamage = 800'000;
    const std::size_t places =
        std::clamp<std::size_t>(kBytesPerDamage / std::max<std::size_t>(text.size(), 1), 1, 24);
    const std::size_t step = std::max<std::size_t>(1, digits.size() / places);
    for (std::size_t d = 0; d < digits.size(); d += step) {
      for (const char* damage : kDamage) {
        std::string damaged = text;
        damaged.replace(digits[d], 1, damage);
        const auto result = ReadMdlText(damaged, "damaged.mdl");
        if (!result) {
          ++errors;
          EXPECT_NE(Describe(result.error().Place), "") << path.filename() << " at " << digits[d];
        }
      }
    }
  }
  EXPECT_GT(errors, 0u);
}

}  // namespace
}  // namespace tarkel
