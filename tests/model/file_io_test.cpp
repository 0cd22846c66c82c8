/*
 * Tests WriteFileAtomically and ReadWholeFile in a temporary folder. A write returns an error only
 * when it fails, goes through a ".tmp" sibling that must be gone afterwards, and keeps the old
 * content if that temporary cannot be made. A read of a missing file or a folder reports
 * CannotOpen with the path and a non-empty detail.
 */
#include "model/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "temp_folder.h"
namespace tarkel {
namespace {

class FileIo : public testing::TempFolderTest {};

TEST_F(FileIo, AtomicWriteReplacesTheTargetAndLeavesNoTemporary) {
  const std::string path = (folder_ / "model.mdl").string();
  ASSERT_FALSE(WriteFileAtomically(path, "old"));
  // The embedded zero byte checks that all 9 bytes survive the round trip.
  ASSERT_FALSE(WriteFileAtomically(path, std::string("new\0bytes", 9)));
  auto read = ReadWholeFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, std::string("new\0bytes", 9));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FileIo, FailedWriteKeepsThePreviousFile) {
  const std::string path = (folder_ / "model.mdl").string();
  ASSERT_FALSE(WriteFileAtomically(path, "keep me"));
  // A folder at the temporary's path stops the temporary file from being created, so the write
  // must fail and leave the target as it was.
  std::filesystem::create_directory(path + ".tmp");  // the temporary cannot be created
  const auto error = WriteFileAtomically(path, "lost");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Kind, FormatErrorKind::CannotWrite);
  EXPECT_EQ(*ReadWholeFile(path), "keep me");
}

TEST_F(FileIo, ReadingAMissingFileOrAFolderIsAnError) {
  // A folder must fail like a missing file, not read as empty content.
  for (const auto& path : {(folder_ / "missing.mdl").string(), folder_.string()}) {
    const auto read = ReadWholeFile(path);
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.error().Kind, FormatErrorKind::CannotOpen);
    EXPECT_EQ(read.error().File, path);
    EXPECT_FALSE(read.error().Detail.empty());
  }
}

}  // namespace
}  // namespace tarkel
