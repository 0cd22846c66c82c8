#include "formats/model_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "corpus_models.h"
#include "formats/mdl/mdl_writer.h"
#include "missing_files.h"
#include "model/file_io.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

TEST(ModelFileKindOf, ChoosesByTheLastFourCharactersWithoutRegardToCase) {
  struct Case {
    const char* path;
    ModelFileKind want;
  };
  const Case cases[] = {
      {"unit.mdl", ModelFileKind::Mdl},
      {"UNIT.MDL", ModelFileKind::Mdl},
      {"a/b.Mdx", ModelFileKind::Mdx},
      {"unit.MDX", ModelFileKind::Mdx},
      {"abc", ModelFileKind::Mdl},
      {"", ModelFileKind::Mdl},
      {"unit.m2", ModelFileKind::Other},
      {"unit.mdl.bak", ModelFileKind::Other},
      {"mdx", ModelFileKind::Mdl},
      {".mdx", ModelFileKind::Mdx},
      {"folder.mdx/x", ModelFileKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(ModelFileKindOf(c.path), c.want) << c.path;
}

class ModelFiles : public testing::TempFolderTest {};

TEST_F(ModelFiles, FormatsNotBuiltYetGiveAnErrorNamingTheFile) {
  ASSERT_FALSE(WriteFileAtomically(Path("model.m2"), "MD20"));
  const auto read = ReadModelFile(Path("model.m2"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().File, Path("model.m2"));
}

// What `tarkel-cli convert IN OUT` does for every MDL of the corpus: the
// saved file reads back as the same model and is what the writer gives.
TEST_F(ModelFiles, EveryReadableCorpusMdlConvertsToAnEqualMdl) {
  const auto files = testing::CorpusFiles("mdl");
  if (files.empty()) TARKEL_SKIP_MISSING(testing::CorpusFolder("mdl").string());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    auto loaded = ReadModelFile(file.string());
    if (!testing::ReadAsListed(file, loaded)) continue;
    const std::string out = Path("converted.MDL");
    ASSERT_FALSE(WriteModelFile(loaded->Value, out));
    const auto back = ReadModelFile(out);
    ASSERT_TRUE(back) << Describe(back.error());
    EXPECT_EQ(MdlText(back->Value), MdlText(loaded->Value));
  }
}

}  // namespace
}  // namespace tarkel
