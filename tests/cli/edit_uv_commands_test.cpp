// The texture-map commands of `tarkel-cli edit` on two boxes whose corners
// carry distinct texture coordinates.

#include "cli/edit_uv_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/edit_commands.h"
#include "edit/test_models.h"
#include "refused_commands.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

// Each test starts from the box model written to boxes.mdl and opened, with texture coordinates
// set on geoset 0 and two textures appended, so every test sees the same file on disk.
class EditUvCommandsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Model model = testing::BoxModel(2);
    // Corner i at (i / 10, i / 20); corner 8 of geoset 1 lies off the
    // texture, as tiled coordinates do.
    for (std::size_t i = 0; i < 8; ++i) {
      // Corner index 3, for example, gets (0.3, 0.15).
      model.Geosets[0].TVertices[i] = {static_cast<float>(i) / 10, static_cast<float>(i) / 20};
    }
    // Index 7 is set after the loop to lie outside 0..1, so the printed 2.45 -0.25 after `select
    // 8` and `uv-move 0.95 0.25` shows that moved coordinates are not clamped: it is (1.5, -0.5)
    // plus (0.95, 0.25).
    model.Geosets[0].TVertices[7] = {1.5f, -0.5f};
    // This texture is not counted among the paths `texture-path` numbers: the refusals say the
    // model lists 2 paths, and path 2 is Textures[2].
    model.Textures.push_back({"", 1});
    model.Textures.push_back({"Textures\\Second.blp"});
    modelPath_ = testing::WriteModel(model, Path("boxes.mdl"));
    editor_.SetViewportSize(633, 425);
    // An assert failing in SetUp ends the test before its body runs.
    ASSERT_TRUE(editor_.Open(modelPath_).Opened);
  }

  // Returns what the given lines printed, so a test can compare the output of `print` lines
  // directly.
  std::string Run(std::initializer_list<std::string_view> lines) {
    return testing::RunSucceeding(editor_, lines);
  }

  std::string modelPath_;
  Editor editor_;
};

// The percentages 0 and 6001 are refused at both ends of 1..6000, and path numbers start at 1, so
// both 0 and 3 are refused for a model with 2 paths.
TEST_F(EditUvCommandsTest, RefusedCommandsSayWhyAndChangeNothing) {
  const testing::RefusedCommand cases[] = {
      {{}, "uv-move 0.1 0", "uv-move: nothing is selected"},
      {{"select 1"}, "uv-move 0.1 x", "uv-move: expected a number, got \"x\""},
      {{"select 1 2"},
       "uv-scale 0 100",
       "uv-scale: expected a percentage from 1 to 6000, got \"0\""},
      {{"select 1 2"},
       "uv-scale 100 6001",
       "uv-scale: expected a percentage from 1 to 6000, got \"6001\""},
      {{}, "uv-rotate 90", "uv-rotate: nothing is selected"},
      {{}, "uv-project", "uv-project: nothing is selected"},
      {{"module animation"}, "uv-rotate 90", "uv-rotate: works in the vertex editor only"},
      {{},
       "texture-path 3 Textures\\X.blp",
       "texture-path: the model lists 2 texture paths to rename, no path 3"},
      {{},
       "texture-path 0 Textures\\X.blp",
       "texture-path: the model lists 2 texture paths to rename, no path 0"},
  };
  testing::ExpectRefusedWithoutTrace(editor_, modelPath_, cases);
}

// Each case must add exactly one undo step, shown by a single `undo` taking the depth back by one;
// the `print uv` output holds only the selected corners.
TEST_F(EditUvCommandsTest, EachCommandIsOneStepOnTheSelectedCoordinates) {
  struct Case {
    std::vector<std::string_view> Lines;
    std::string Printed;
  };
  const Case cases[] = {
      {{"select 2 8", "uv-move 0.95 0.25"}, "2 1 0.3\n8 2.45 -0.25\n"},
      {{"select 1 3", "uv-scale 300 100"}, "1 0 0\n3 0.4 0.1\n"},
      // u turns towards v; the tool's degree is a little short of pi/180
      {{"select 1 3", "uv-rotate 90"}, "1 0.04997037 0.14998518\n3 0.15002963 -0.04998518\n"},
      {{"camera front", "select 1 3 5 7", "uv-project"}, "1 0 1\n3 1 1\n5 0 0\n7 1 0\n"},
      {{"select 5", "uv-project"}, "5 0.4 0.2\n"},  // one point keeps its place
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Reopening the file gives each case the coordinates from SetUp, not the ones the previous
    // case left.
    ASSERT_TRUE(editor_.Open(modelPath_).Opened);
    std::ostringstream out;
    for (const std::string_view line : cases[i].Lines) {
      // Each line must run without a refusal message, including the `select` and `camera` lines
      // before the command.
      ASSERT_EQ(RunEditLine(editor_, line, out), std::nullopt) << "case " << i << ": " << line;
    }
    // The depth is taken after every line of the case, so the `undo` below must remove the
    // command's step and nothing before it.
    const std::size_t steps = editor_.History().UndoDepth();
    EXPECT_EQ(Run({"print uv"}), cases[i].Printed) << "case " << i;
    // `uv-project` may leave the model unmodified: in the last case corner 5 stays at (0.4, 0.2),
    // its value from SetUp.
    EXPECT_TRUE(editor_.ModelModified() || cases[i].Lines.back() == "uv-project") << "case " << i;
    Run({"undo"});
    EXPECT_EQ(editor_.History().UndoDepth(), steps - 1) << "case " << i;
  }
}

// A path number selects among the listed paths only, and with no number the first path,
// Textures[0], is renamed; two renames leave two undo steps.
TEST_F(EditUvCommandsTest, TexturePathRenamesTheListedPathOnly) {
  Run({"texture-path 2 Textures\\Renamed.blp"});
  EXPECT_EQ(editor_.GetModel().Textures[0].Image, "Textures\\Box.blp");
  EXPECT_EQ(editor_.GetModel().Textures[2].Image, "Textures\\Renamed.blp");
  Run({"texture-path Textures\\First.blp"});
  EXPECT_EQ(editor_.GetModel().Textures[0].Image, "Textures\\First.blp");
  EXPECT_EQ(Run({"print undo"}), "undo 2 redo 0\n");
}

}  // namespace
}  // namespace tarkel::cli
