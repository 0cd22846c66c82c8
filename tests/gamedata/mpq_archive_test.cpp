#include "gamedata/mpq_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gamedata/archive_member.h"
#include "mpq_fixture.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

class MpqArchiveTest : public testing::TempFolderTest {
 protected:
  std::string Archive(const std::string& name, const std::vector<testing::ArchivedFile>& files,
                      bool listfile = true) {
    const std::string path = Path(name);
    EXPECT_TRUE(testing::WriteMpq(path, files, listfile));
    return path;
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(MpqArchiveTest, PathsMatchWithoutRegardToCaseOrSeparator) {
  auto archive = MpqArchive::Open(
      Archive("a.mpq", {{"Textures\\Footman.blp", "footman"}, {"Units\\Human\\x.mdx", "mdx"}}));
  ASSERT_TRUE(archive) << Describe(archive.error());
  const struct {
    const char* Inner;
    const char* Want;  // "" when the archive holds nothing by that name
  } cases[] = {
      {"Textures\\Footman.blp", "footman"}, {"textures\\FOOTMAN.BLP", "footman"},
      {"Textures/footman.blp", "footman"},  {"units/human/X.MDX", "mdx"},
      {"Textures\\Peasant.blp", ""},        {"Footman.blp", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto read = archive->Read(cases[i].Inner);
    const std::string have = !read ? "" : *read ? **read : "<error>";
    EXPECT_EQ(have, cases[i].Want) << "case " << i << ": " << cases[i].Inner;
    EXPECT_EQ(archive->Holds(cases[i].Inner), *cases[i].Want != '\0') << "case " << i;
  }
}

TEST_F(MpqArchiveTest, ListsNamesOnlyFromItsListfile) {
  auto listed = MpqArchive::Open(Archive("listed.mpq", {{"war3mapImported\\Unit.mdx", "u"}}));
  ASSERT_TRUE(listed);
  const auto names = listed->ListedFiles();
  ASSERT_TRUE(names.has_value());
  EXPECT_NE(std::find(names->begin(), names->end(), "war3mapImported\\Unit.mdx"), names->end());

  auto unlisted =
      MpqArchive::Open(Archive("unlisted.w3x", {{"war3mapImported\\Unit.mdx", "u"}}, false));
  ASSERT_TRUE(unlisted);
  EXPECT_FALSE(unlisted->ListedFiles().has_value());
  EXPECT_TRUE(unlisted->Holds("war3mapImported\\Unit.mdx"));  // still readable by name
}

TEST_F(MpqArchiveTest, MissingAndForeignFilesAreNamedErrors) {
  WriteAll(Path("text.mpq"), "not an archive at all, just some words");
  for (const std::string& path : {Path("missing.mpq"), Path("text.mpq"), folder_.string()}) {
    const auto archive = MpqArchive::Open(path);
    ASSERT_FALSE(archive) << path;
    EXPECT_EQ(archive.error().Kind, FormatErrorKind::CannotOpen);
    EXPECT_EQ(archive.error().File, path);
  }
}

// Every cut and a spread of overwritten bytes: the archive either refuses to
// open or answers each read with bytes or an error, never with a crash
// (this test runs under AddressSanitizer too).
TEST_F(MpqArchiveTest, DamagedArchivesNeverCrash) {
  std::string payload;
  for (int i = 0; i < 4000; ++i) payload += static_cast<char>(i * 7 % 251);
  const std::string whole =
      ReadAll(Archive("whole.mpq", {{"Textures\\A.blp", payload}, {"Textures\\B.blp", "b"}}));
  ASSERT_GT(whole.size(), 64u);
  std::vector<std::string> damaged;
  for (std::size_t cut = 0; cut < whole.size(); cut += 1 + whole.size() / 97) {
    damaged.push_back(whole.substr(0, cut));
  }
  for (std::size_t at = 0; at < whole.size(); at += 1 + whole.size() / 61) {
    std::string copy = whole;
    for (std::size_t i = at; i < std::min(at + 16, copy.size()); ++i) copy[i] ^= 0x5A;
    damaged.push_back(copy);
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const std::string path = Path("damaged.mpq");
    WriteAll(path, damaged[i]);
    auto archive = MpqArchive::Open(path);
    if (!archive) continue;
    for (const char* inner : {"Textures\\A.blp", "Textures\\B.blp", "(listfile)"}) {
      const auto read = archive->Read(inner);
      if (read && !*read) {
        EXPECT_EQ(read->error().File, path + ":" + inner) << "case " << i;
      }
    }
    archive->ListedFiles();
  }
}

TEST_F(MpqArchiveTest, ArchiveMemberPathsSplitAtTheArchiveOnDisk) {
  const std::string map = Archive("my:map.w3x", {{"war3mapImported\\Unit.mdx", "u"}});
  WriteAll(Path("plain:name.mdx"), "");
  const struct {
    std::string Path;
    std::optional<ArchiveMember> Want;
  } cases[] = {
      {map + ":war3mapImported\\Unit.mdx", ArchiveMember{map, "war3mapImported\\Unit.mdx"}},
      {map + ":a:b.mdx", ArchiveMember{map, "a:b.mdx"}},
      {Path("plain:name.mdx"), std::nullopt},  // a file on disk is itself
      {Path("none.w3x") + ":Unit.mdx", std::nullopt},
      {map + ":", std::nullopt},
      {map, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SplitArchiveMember(cases[i].Path), cases[i].Want) << "case " << i;
  }
  EXPECT_EQ(ArchiveMemberPath({map, "x\\y.mdl"}), map + ":x\\y.mdl");
}

}  // namespace
}  // namespace tarkel
