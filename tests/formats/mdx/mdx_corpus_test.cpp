// Every MDX file of the corpus: version-800 files read and write back byte
// for byte, other versions are refused by name, and deliberately broken files
// give an error instead of a model.

#include <gtest/gtest.h>

#include <algorithm>

#include "corpus_models.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "missing_files.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

using mdx_test::CorpusFiles;
using mdx_test::CorpusFolder;

TEST(MdxCorpus, EveryFileReadsAndWritesBackAsItWas) {
  const auto files = CorpusFiles(CorpusFolder());
  if (files.empty()) TARKEL_SKIP_MISSING(CorpusFolder().string());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Expected<std::string> bytes = ReadWholeFile(path.string());
    ASSERT_TRUE(bytes.has_value());
    const Expected<LoadedModel> loaded = ReadMdxBytes(*bytes, name);
    if (!testing::ReadAsListed(path, loaded)) {
      if (!loaded) {
        EXPECT_NE(Describe(loaded.error().Place), "");
      }
      continue;
    }
    const std::string written = MdxBytes(loaded->Value);
    ASSERT_EQ(written.size(), bytes->size());
    const auto mismatch = std::mismatch(written.begin(), written.end(), bytes->begin());
    EXPECT_TRUE(mismatch.first == written.end())
        << "first difference at byte " << (mismatch.first - written.begin());
  }
}

TEST(MdxCorpus, ReforgedFilesAreRefusedNamingTheirVersion) {
  const auto path =
      CorpusFolder() /
      "stijnherfst__HiveWE__data__overrides__Objects__InvalidObject__invalidobject.mdx";
  if (!std::filesystem::exists(path)) TARKEL_SKIP_MISSING(path.string());
  const Expected<LoadedModel> loaded = ReadMdx(path.string());
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().Kind, FormatErrorKind::UnsupportedVersion);
  EXPECT_EQ(Describe(loaded.error().Place), "chunk VERS at byte 4");
  EXPECT_NE(loaded.error().Detail.find("1000"), std::string::npos);
}

}  // namespace
}  // namespace tarkel
