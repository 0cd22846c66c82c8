// tarkel-cli on Reforged models: info names the version and what makes the
// model HD; convert saves them at their own version, or converted to version
// 800 with a line for each loss.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/tool_process.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_reforged_fixtures.h"
#include "formats/mdx/mdx_writer.h"
#include "missing_files.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::ToolRun;
namespace fixtures = mdx_test::reforged;

// Write returns the full path of the file it wrote, so a call can stand where a command expects a
// path.
class ReforgedTool : public testing::TempFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
};

// The 900 fixture lists its HD facts; the 1100 fixture is checked only for its version and a
// shader given by type number.
TEST_F(ReforgedTool, InfoPrintsTheVersionAndTheHdFacts) {
  struct Case {
    int32_t Version;
    std::vector<std::string> Lines;  // each printed as a whole line
  };
  const Case cases[] = {
      {900,
       {"Version 900 (Reforged)", "  PopcornEmitters    1", "  FaceEffects        1",
        "  BindPoseMatrices   2", "HD:", "  LevelsOfDetail     -1, 1",
        "  SkinnedGeosets     1 of 2", "  Shaders            \"Shader_HD_DefaultUnit\" x1",
        "  0 3 vertices, 1 triangles, material 0, LOD -1 \"Far\", tangents",
        "  1 3 vertices, 1 triangles, material 0, LOD 1, skin weights"}},
      {1100, {"Version 1100 (Reforged)", "  Shaders            shader type 1 x1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Version);
    // Both cases write hd.mdx, the second overwriting the first before its own run.
    const std::string file = Write("hd.mdx", fixtures::File(c.Version));
    const ToolRun run = RunTool({"info", file}, folder_);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    for (const std::string& line : c.Lines) {
      // The line must stand between two newlines, so a match that is only part of a longer line
      // does not count; it also cannot be the first line of the output.
      EXPECT_NE(run.Out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << run.Out;
    }
  }
}

// A classic model must print neither the HD section nor the Reforged counts such as
// PopcornEmitters.
TEST_F(ReforgedTool, InfoOfAClassicModelNamesItsVersionAndNoHdFacts) {
  const ToolRun run = RunTool({"info", std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl"}, folder_);
  EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
  EXPECT_NE(run.Out.find("\nVersion 800 (classic)\n"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("HD:"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("PopcornEmitters"), std::string::npos) << run.Out;
}

TEST_F(ReforgedTool, ConvertKeepsTheVersionOrConvertsToClassicNamingEachLoss) {
  const std::string corpus =
      std::string(TARKEL_CORPUS_DIR) +
      "/mdx/stijnherfst__HiveWE__data__overrides__Objects__InvalidObject__invalidobject.mdx";
  // Without the corpus file the test is skipped rather than failed.
  if (!std::filesystem::exists(corpus)) TARKEL_SKIP_MISSING(corpus);
  const ToolRun same = RunTool({"convert", corpus, Path("same.mdx")}, folder_);
  EXPECT_EQ(same.ExitCode, 0) << same.FirstErrorLine;
  // With no `--to-version`, the model is written back at its own version, byte for byte.
  EXPECT_EQ(ReadFile(Path("same.mdx")), ReadFile(corpus));

  struct Case {
    std::string Input;
    bool Losses;
  };
  // The corpus model converts to 800 without a loss line, while the 900 fixture must report at
  // least one `lost:` line.
  const Case cases[] = {{corpus, false}, {Write("hd.mdx", fixtures::File(900)), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Input);
    const ToolRun run =
        RunTool({"convert", c.Input, Path("classic.mdx"), "--to-version", "800"}, folder_);
    EXPECT_EQ(run.ExitCode, 0) << run.FirstErrorLine;
    EXPECT_EQ(run.Out.find("lost: ") != std::string::npos, c.Losses) << run.Out;
    EXPECT_NE(run.Out.find("wrote " + Path("classic.mdx")), std::string::npos) << run.Out;
    const std::string bytes = ReadFile(Path("classic.mdx"));
    // Reading the written file back and writing it again must give the same bytes, so the
    // converted file is a complete version 800 file.
    const Expected<LoadedModel> classic = ReadMdxBytes(bytes, "classic.mdx");
    ASSERT_TRUE(classic.has_value()) << Describe(classic.error());
    EXPECT_EQ(classic->Value.FormatVersion, 800);
    EXPECT_EQ(MdxBytes(classic->Value), bytes);
  }
  // Only 800 is accepted as a target: asking for 900 exits with 2 and a message naming version
  // 800.
  const ToolRun run = RunTool(
      {"convert", Write("hd.mdx", fixtures::File(900)), Path("x.mdx"), "--to-version", "900"},
      folder_);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.FirstErrorLine.find("version 800 only"), std::string::npos) << run.FirstErrorLine;
}

}  // namespace
}  // namespace tarkel
