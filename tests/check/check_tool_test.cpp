// `tarkel-cli check` as a process: its exit codes, the JSON report's
// shape, and --fix writing a model that passes.

#include <gtest/gtest.h>

#include "broken_models.h"
#include "cli/tool_process.h"
#include "corpus_files.h"
#include "formats/model_files.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

class CheckToolTest : public testing::TempFolderTest {};

TEST_F(CheckToolTest, ExitCodeSaysWhetherAnErrorWasFound) {
  Model model = testing::SoundModel();
  const std::string sound = testing::WriteModel(model, Path("sound.mdx"));
  // Runs the tool as a separate process with the given arguments in the folder Path("") and
  // captures its exit code and output.
  const testing::ToolRun clean = testing::RunTool({"check", sound}, Path(""));
  EXPECT_EQ(clean.ExitCode, 0);
  EXPECT_EQ(clean.Out, "0 error(s), 0 warning(s), 0 note(s)\n");
  // With only one material, index 4 is an error. Material 0 then has no user, which adds a
  // warning, and the exit code becomes 3 because an error was found.
  model.Geosets[0].MaterialID = 4;
  const std::string broken = testing::WriteModel(model, Path("broken.mdx"));
  const testing::ToolRun found = testing::RunTool({"check", broken}, Path(""));
  EXPECT_EQ(found.ExitCode, 3);
  EXPECT_EQ(found.Out,
            "error geoset-material-out-of-range geoset 0: material 4 of 1\n"
            "warning material-unused material 0: no geoset or ribbon uses it\n"
            "1 error(s), 1 warning(s), 0 note(s)\n");
  // A missing file argument gives exit code 2, and a path with no file behind it gives 1.
  EXPECT_EQ(testing::RunTool({"check"}, Path("")).ExitCode, 2);
  EXPECT_EQ(testing::RunTool({"check", Path("none.mdx")}, Path("")).ExitCode, 1);
}

TEST_F(CheckToolTest, JsonNamesEachFindingAndCountsThem) {
  Model model = testing::SoundModel();
  model.Textures.push_back({"Textures\\\"Odd\".blp"});
  const std::string path = testing::WriteModel(model, Path("odd.mdx"));
  const testing::ToolRun run = testing::RunTool({"check", path, "--json"}, Path(""));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out,
            "{\"file\": \"" + path +
                "\",\n \"findings\": [\n  {\"rule\": \"texture-unused\", \"severity\": "
                "\"warning\", \"place\": \"texture 1 \\\"Textures\\\\\\\"Odd\\\".blp\\\"\", "
                "\"message\": \"no layer or emitter uses it\"}],\n \"counts\": {\"error\": "
                "0, \"warning\": 1, \"note\": 0}}\n");
}

TEST_F(CheckToolTest, FixWritesTheMendedModelAndSaysWhatItFixed) {
  Model model = testing::SoundModel();
  // Three faults, each with a fix: Walk ends before it starts, an unused texture, and rotation
  // keys at 600 then 500.
  model.Sequences.push_back(testing::Sequence("Walk", 3000, 2000));
  model.Textures.push_back({"Textures\\Other.blp"});
  testing::RotationTrack(model).SetFrame(0, 600);
  const std::string path = testing::WriteModel(model, Path("broken.mdx"));
  const std::string out = Path("fixed.mdx");
  const testing::ToolRun run = testing::RunTool({"check", path, "--fix", out}, Path(""));
  // What remains are warnings: the walk has no keys and no "Origin Ref".
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  EXPECT_NE(run.Out.find("fixed keys-unsorted: 1 finding(s) before, 0 after\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("fixed sequence-start-after-end: 1 finding(s) before, 0 after\n"),
            std::string::npos);
  EXPECT_NE(run.Out.find("fixed texture-unused: 1 finding(s) before, 0 after\n"),
            std::string::npos);
  const auto fixed = ReadModelFile(out);
  ASSERT_TRUE(fixed.has_value());
  // The unused texture has been removed, leaving one texture.
  EXPECT_EQ(fixed->Value.Textures.size(), 1u);
  // Sequences[1] is Walk, which now starts at 2000, its former end.
  EXPECT_EQ(fixed->Value.Sequences[1].IntervalStart, 2000);
}

TEST_F(CheckToolTest, ACorpusFileWithABrokenReferenceIsNamed) {
  // A corpus file whose geoset animation 2 names geoset 999 in a model with no geosets. The test
  // skips when the corpus is absent.
  const auto file = testing::CorpusFolder("mdx") / "zengfanfan__war3mdlx__test__geoanim.mdx";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "the corpus is absent";
  const testing::ToolRun run = testing::RunTool({"check", file.string()}, Path(""));
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_NE(run.Out.find("error geoset-animation-geoset-out-of-range geoset animation 2: "
                         "geoset 999 of 0\n"),
            std::string::npos)
      << run.Out;
}

}  // namespace
}  // namespace tarkel
