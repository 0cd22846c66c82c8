// Damaged input: every truncation, a table of corrupted bytes, and random
// damage give an error naming the place, or a model that writes and reads
// back; never a crash, a read outside the data or a giant allocation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

using mdx_test::EveryKind;

// Reads `bytes` from a buffer of exactly their size, so that a read past the
// end is caught by the address sanitizer. A model that loads must write and
// read back.
Expected<LoadedModel> ReadExactly(std::string_view bytes) {
  const auto buffer = std::make_unique<char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  Expected<LoadedModel> loaded = ReadMdxBytes({buffer.get(), bytes.size()}, "damaged.mdx");
  if (loaded) {
    const std::string written = MdxBytes(loaded->Value);
    const Expected<LoadedModel> again = ReadMdxBytes(written, "rewritten.mdx");
    EXPECT_TRUE(again.has_value()) << Describe(again.error());
  } else {
    EXPECT_FALSE(Describe(loaded.error()).empty());
  }
  return loaded;
}

// Where each chunk of an MDX file ends, from the tags and sizes it holds.
std::vector<std::size_t> ChunkEnds(std::string_view file) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 4; at + 8 <= file.size();) {
    uint32_t size = 0;
    std::memcpy(&size, file.data() + at + 4, 4);
    at += 8 + size;
    ends.push_back(at);
  }
  return ends;
}

// A cut copy loads exactly when it ends where a chunk ends, or fewer than 8
// bytes after (too few for another chunk's tag and size, which the reader
// passes over): the chunks before the cut are all there and nothing is half
// read. "MDLX" alone is no model.
TEST(MdxRobustness, EveryTruncationLoadsExactlyAtTheEndOfAChunk) {
  const Model model = EveryKind();
  const std::string file = MdxBytes(model);
  const std::vector<std::size_t> ends = ChunkEnds(file);
  ASSERT_EQ(ends.back(), file.size());
  for (std::size_t length = 0; length < file.size(); ++length) {
    const Expected<LoadedModel> loaded = ReadExactly(std::string_view(file).substr(0, length));
    const bool afterWholeChunks = std::any_of(ends.begin(), ends.end(), [&](std::size_t end) {
      return end <= length && length < end + 8;
    });
    EXPECT_EQ(loaded.has_value(), afterWholeChunks) << "cut at " << length;
    if (loaded) {
      EXPECT_LE(loaded->Value.Controllers.size(), model.Controllers.size());
    }
  }
}

TEST(MdxRobustness, CorruptedBytesGiveTheErrorThatNamesThem) {
  const std::string file = MdxBytes(EveryKind());
  struct Case {
    const char* Tag;  // the damage is this many bytes after the first such tag
    std::size_t Offset;
    uint8_t Original;    // the byte found there before the damage
    std::string Damage;  // bytes written over it
    FormatErrorKind Kind;
    const char* Place;  // the start of the error's place
  };
  const Case cases[] = {
      {"MDLX", 0, 'M', "X", FormatErrorKind::WrongFormat, "byte 0"},
      {"VERS", 8, 0x20, std::string("\x14\x05", 2), FormatErrorKind::UnsupportedVersion,
       "chunk VERS"},
      {"PIVT", 7, 0x00, "\x7f", FormatErrorKind::UnexpectedEnd, "chunk PIVT"},
      {"GEOS", 11, 0x00, "\x7f", FormatErrorKind::BadReference, "chunk GEOS"},
      {"VRTX", 7, 0x00, "\x80", FormatErrorKind::CountTooLarge, "chunk GEOS"},
      {"PVTX", 4, 0x03, "\xff\xff\xff\xff", FormatErrorKind::CountTooLarge, "chunk GEOS"},
      {"MATS", 4, 0x01, "\x02", FormatErrorKind::BadReference, "chunk GEOS"},
      {"UVAS", 0, 'U', "X", FormatErrorKind::UnexpectedText, "chunk GEOS"},
      {"LAYS", 0, 'L', "X", FormatErrorKind::UnexpectedText, "chunk MTLS"},
      {"LAYS", 7, 0x00, "\x40", FormatErrorKind::CountTooLarge, "chunk MTLS"},
      {"KGRT", 7, 0x00, "\x80", FormatErrorKind::CountTooLarge, "chunk BONE"},
      {"BONE", 8, 0xc4, "\x03", FormatErrorKind::BadReference, "chunk BONE"},
      {"KEVT", 7, 0x00, "\x80", FormatErrorKind::CountTooLarge, "chunk EVTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Tag) + " +" + std::to_string(c.Offset));
    const std::size_t at = file.find(c.Tag) + c.Offset;
    ASSERT_LT(at, file.size());
    ASSERT_EQ(static_cast<uint8_t>(file[at]), c.Original);
    std::string damaged = file;
    damaged.replace(at, c.Damage.size(), c.Damage);
    const Expected<LoadedModel> loaded = ReadExactly(damaged);
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error().Kind, c.Kind) << Describe(loaded.error());
    EXPECT_EQ(Describe(loaded.error().Place).rfind(c.Place, 0), 0u) << Describe(loaded.error());
  }
  // A tag that is not text is named by its bytes, in file order.
  std::string damaged = file;
  damaged[file.find("UVAS")] = '\x01';
  const Expected<LoadedModel> loaded = ReadExactly(damaged);
  ASSERT_FALSE(loaded.has_value());
  EXPECT_NE(Describe(loaded.error()).find("found 0x01564153"), std::string::npos)
      << Describe(loaded.error());
}

TEST(MdxRobustness, RandomDamageNeverCrashes) {
  std::vector<std::string> files = {MdxBytes(EveryKind())};
  const auto corpus = mdx_test::CorpusFolder() / "zengfanfan__war3mdlx__test__all.mdx";
  if (std::filesystem::exists(corpus)) files.push_back(ReadWholeFile(corpus.string()).value());
  std::mt19937 random(20240601);
  for (const std::string& file : files) {
    for (int round = 0; round < 1000; ++round) {
      std::string damaged = file;
      const int hits = 1 + static_cast<int>(random() % 4);
      for (int hit = 0; hit < hits; ++hit) {
        const std::size_t at = random() % damaged.size();
        damaged[at] = static_cast<char>(random() % 4 == 0 ? 0xff : random());
      }
      ReadExactly(damaged);
    }
  }
}

}  // namespace
}  // namespace tarkel
