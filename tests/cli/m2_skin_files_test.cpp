// tarkel-cli on an M2 model with a BLP2 skin beside it: the commands that
// only read leave every file as it was; convert converts the skin, as the
// game needs it, and names every file it wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/tool_process.h"
#include "imports/m2_test_file.h"
#include "temp_folder.h"
#include "textures/texture_fixtures.h"

namespace tarkel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::ToolRun;

class M2SkinFiles : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    test::M2TestModel m = test::MinimalM2();
    m.Textures = {{11, 0, ""}};  // named by the model: Unit_Skin01.blp
    Write("Unit.m2", test::WriteM2(m));
    Write("Unit_Skin01.blp", skin_);
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Every file of the folder with its bytes.
  std::vector<std::pair<std::string, std::string>> Files() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      files.emplace_back(entry.path().filename().string(), ReadFile(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  const std::string skin_ = fixtures::Blp2File(1, 0, 0, 2, 1, std::string("\x01\x02", 2));
};

TEST_F(M2SkinFiles, InfoAndExportWriteNothingButTheirOwnOutput) {
  const auto before = Files();
  const ToolRun info = RunTool({"info", Path("Unit.m2")}, folder_);
  EXPECT_EQ(info.ExitCode, 0) << info.FirstErrorLine;
  EXPECT_EQ(Files(), before);

  const ToolRun exported = RunTool({"export-obj", Path("Unit.m2"), Path("unit.obj")}, folder_);
  EXPECT_EQ(exported.ExitCode, 0) << exported.FirstErrorLine;
  ASSERT_TRUE(std::filesystem::exists(Path("unit.obj")));
  std::filesystem::remove(Path("unit.obj"));
  EXPECT_EQ(Files(), before);
}

TEST_F(M2SkinFiles, ConvertConvertsTheSkinAndNamesEveryFileItWrote) {
  const ToolRun run = RunTool({"convert", Path("Unit.m2"), Path("Unit.mdx")}, folder_);
  EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
  EXPECT_EQ(run.Out, "wrote " + Path("Unit_Skin01.blp") + "\nwrote " + Path("Unit.mdx") + "\n");
  EXPECT_EQ(ReadFile(Path("Unit_Skin01.blp")).substr(0, 4), "BLP1");
  EXPECT_EQ(ReadFile(Path("Unit.mdx")).substr(0, 4), "MDLX");
}

}  // namespace
}  // namespace tarkel
