// Reading, writing and reading again keeps every model of the corpus as it
// was, and writing is repeatable to the byte. The written file orders its
// blocks and tracks its own way, so the tracks of the model read back are
// numbered in that order: models are compared with their tracks numbered by
// use.

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdl/track_numbering.h"

namespace tarkel {
namespace {

std::vector<std::filesystem::path> CorpusModels() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl";
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".mdl") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(MdlRoundTrip, EveryReadableCorpusModelComesBackEqual) {
  const auto files = CorpusModels();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << TARKEL_CORPUS_DIR;
  int readable = 0;
  for (const auto& file : files) {
    const auto first = ReadMdl(file.string());
    if (!first) continue;  // malformed or unsupported on purpose
    ++readable;
    const std::string text = MdlText(first->Value);
    const auto second = ReadMdlText(text, file.filename().string());
    ASSERT_TRUE(second) << file.filename() << ": " << Describe(second.error());
    EXPECT_TRUE(RenumberTracksByUse(second->Value) == RenumberTracksByUse(first->Value))
        << file.filename();
    for (const ReadNotice& notice : second->Notices) {
      EXPECT_NE(notice.Kind, ReadNoticeKind::BlockCountMismatch)
          << file.filename() << ": " << Describe(notice);
    }
    EXPECT_EQ(MdlText(second->Value), text) << file.filename();
  }
  EXPECT_GE(readable, 25);
}

}  // namespace
}  // namespace tarkel
