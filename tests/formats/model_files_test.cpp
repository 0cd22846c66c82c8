#include "formats/model_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "formats/mdl/mdl_writer.h"
#include "model/file_io.h"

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

class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarkel-model-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(ModelFiles, FormatsNotBuiltYetGiveAnErrorNamingTheFile) {
  ASSERT_FALSE(WriteFileAtomically(Path("model.m2"), "MD20"));
  const auto read = ReadModelFile(Path("model.m2"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().File, Path("model.m2"));
}

// What `tarkel-cli convert IN OUT` does for every MDL of the corpus: the
// saved file reads back as the same model and is what the writer gives.
TEST_F(ModelFiles, EveryReadableCorpusMdlConvertsToAnEqualMdl) {
  const std::filesystem::path corpus = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int converted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    auto loaded = ReadModelFile(entry.path().string());
    if (!loaded) continue;
    const std::string out = Path("converted.MDL");
    ASSERT_FALSE(WriteModelFile(loaded->Value, out)) << entry.path();
    const auto back = ReadModelFile(out);
    ASSERT_TRUE(back) << entry.path() << ": " << Describe(back.error());
    EXPECT_EQ(MdlText(back->Value), MdlText(loaded->Value)) << entry.path();
    ++converted;
  }
  EXPECT_GE(converted, 25);
}

}  // namespace
}  // namespace tarkel
