// Every MDX file of the corpus: files of every version read and write back
// byte for byte, and deliberately broken files give an error instead of a
// model.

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

// Runs every corpus MDX file through ReadMdxBytes and then MdxBytes, and requires the written
// bytes to equal the file's own. A file that testing::ReadAsListed reports as not read as listed
// skips that comparison, and a failed read must still give an error with a place to describe. The
// second test reads one version-1000 file and checks its version, its single layer and that
// layer's alpha and emissive gain. Both tests skip when the corpus is absent.
TEST(MdxCorpus, EveryFileReadsAndWritesBackAsItWas) {
  const auto files = CorpusFiles(CorpusFolder());
  if (files.empty()) TARKEL_SKIP_MISSING(CorpusFolder().string());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Expected<std::string> bytes = ReadWholeFile(path.string());
    ASSERT_TRUE(bytes.has_value());
    const Expected<LoadedModel> loaded = ReadMdxBytes(*bytes, name);
    // A file ReadAsListed turns away gets no write-back check; if its read failed, Describe of the
    // error's place must not be empty.
    if (!testing::ReadAsListed(path, loaded)) {
      if (!loaded) {
        EXPECT_NE(Describe(loaded.error().Place), "");
      }
      continue;
    }
    const std::string written = MdxBytes(loaded->Value);
    // Checking the sizes first keeps std::mismatch, which walks only the written range, from
    // reading past the end of the original bytes.
    ASSERT_EQ(written.size(), bytes->size());
    const auto mismatch = std::mismatch(written.begin(), written.end(), bytes->begin());
    // The streamed offset counts from the start of the written bytes, so a difference in the ninth
    // byte reports 8.
    EXPECT_TRUE(mismatch.first == written.end())
        << "first difference at byte " << (mismatch.first - written.begin());
  }
}

TEST(MdxCorpus, ReforgedFilesReadAtTheirOwnVersion) {
  const auto path =
      CorpusFolder() /
      "stijnherfst__HiveWE__data__overrides__Objects__InvalidObject__invalidobject.mdx";
  if (!std::filesystem::exists(path)) TARKEL_SKIP_MISSING(path.string());
  const Expected<LoadedModel> loaded = ReadMdx(path.string());
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_EQ(loaded->Value.FormatVersion, 1000);
  ASSERT_EQ(loaded->Value.Materials.size(), 1u);
  ASSERT_EQ(loaded->Value.Materials[0].Layers.size(), 1u);
  EXPECT_EQ(loaded->Value.Materials[0].Layers[0].Alpha, 0.5f);
  EXPECT_EQ(loaded->Value.Materials[0].Layers[0].EmissiveGain, 1.0f);
}

}  // namespace
}  // namespace tarkel
