// The module and animation editor commands of `tarkel-cli edit`, driven
// through RunEditLine.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/edit_commands.h"
#include "edit/test_models.h"
#include "refused_commands.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

constexpr std::string_view kAnimate = "module animation";
constexpr std::string_view kNotAnimating =
    "the animation editor is not active; run 'module animation' first";

// Two boxes bound to one bone, which turns a quarter about z over each of
// two sequences: "Stand" 0…1000 and "Walk Fast" 1100…2000, the second with
// a move speed.
Model AnimatedBoxes() {
  Model model = testing::BoxModel(2);
  TSequence stand;
  stand.Name = "Stand";
  stand.IntervalEnd = 1000;
  TSequence walk;
  walk.Name = "Walk Fast";
  walk.IntervalStart = 1100;
  walk.IntervalEnd = 2000;
  walk.MoveSpeed = 270;
  model.Sequences = {stand, walk};
  const std::array<float, 4> rest = {0, 0, 0, 1};
  const std::array<float, 4> quarter = {0, 0, 0.70710678f, 0.70710678f};
  TController rotation(kLinear, 4);
  for (const auto& [frame, value] : {std::pair{0, rest}, std::pair{1000, quarter},
                                     std::pair{1100, rest}, std::pair{2000, quarter}}) {
    rotation.AppendKey({frame, value});
  }
  model.Controllers.push_back(rotation);
  model.Bones[0].Node.RotationTrack = 0;
  return model;
}

class AnimationCommandsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    modelPath_ = testing::WriteModel(AnimatedBoxes(), Path("animated.mdl"));
    ASSERT_TRUE(editor_.Open(modelPath_).Opened);
  }

  std::string Run(const std::vector<std::string_view>& lines) {
    return testing::RunSucceeding(editor_, lines);
  }

  std::string modelPath_;
  Editor editor_;
};

TEST_F(AnimationCommandsTest, CommandsChangeTheShownRangeAndTheSequences) {
  struct Case {
    std::vector<std::string_view> Lines;  // after "module animation"
    std::string Frame;                    // what print frame then prints
    std::string Sequences;                // print sequences
    std::string Undo;                     // print undo
  };
  const std::string stand = "1 \"Stand\" 0 1000";
  const std::string walk = "2 \"Walk Fast\" 1100 2000 movespeed 270";
  const Case cases[] = {
      {{}, "frame 0 range 0 2000", stand + "\n" + walk, "undo 0 redo 0"},
      {{"sequence \"Walk Fast\""},
       "frame 1100 range 1100 2000",
       stand + "\n" + walk + " chosen",
       "undo 0 redo 0"},
      {{"sequence Stand", "frame 1000"},
       "frame 1000 range 0 1000",
       stand + " chosen\n" + walk,
       "undo 0 redo 0"},
      // The frame is kept when it lies within the new range, else clamped.
      {{"sequence Stand", "frame 700", "sequence whole"},
       "frame 700 range 0 2000",
       stand + "\n" + walk,
       "undo 0 redo 0"},
      {{"frame 2000", "sequence Stand"},
       "frame 1000 range 0 1000",
       stand + " chosen\n" + walk,
       "undo 0 redo 0"},
      {{"sequence-new \"Attack 1\" 2100 2600"},
       "frame 2100 range 2100 2600",
       stand + "\n" + walk + "\n3 \"Attack 1\" 2100 2600 chosen",
       "undo 1 redo 0"},
      // Names may repeat; a script reaches the first of them.
      {{"sequence-new Stand 50 60", "sequence Stand"},
       "frame 50 range 0 1000",
       stand + " chosen\n" + walk + "\n3 \"Stand\" 50 60",
       "undo 1 redo 0"},
      {{"sequence \"Walk Fast\"", "frame 1500", "sequence-delete \"Walk Fast\""},
       "frame 1500 range 0 2000",
       stand,
       "undo 1 redo 0"},
      {{"sequence-set Stand name \"Stand Ready\""},
       "frame 0 range 0 1000",
       "1 \"Stand Ready\" 0 1000 chosen\n" + walk,
       "undo 1 redo 0"},
      {{"sequence-set \"Walk Fast\" start 1200", "sequence-set \"Walk Fast\" end 2400"},
       "frame 1200 range 1200 2400",
       stand + "\n2 \"Walk Fast\" 1200 2400 movespeed 270 chosen",
       "undo 2 redo 0"},
      {{"sequence-set Stand end 3600000", "sequence-set Stand start 3599999"},
       "frame 3599999 range 3599999 3600000",
       "1 \"Stand\" 3599999 3600000 chosen\n" + walk,
       "undo 2 redo 0"},
      // A move speed of 0 is the same as none, so it is no step here.
      {{"sequence-set Stand nonlooping on", "sequence-set Stand rarity 20",
        "sequence-set Stand movespeed 0", "sequence-set Stand movespeed 320",
        "sequence-set Stand rarity 1"},
       "frame 0 range 0 1000",
       "1 \"Stand\" 0 1000 nonlooping rarity 1 movespeed 320 chosen\n" + walk,
       "undo 4 redo 0"},
      // Values already there are no failure and no step.
      {{"sequence-set \"Walk Fast\" movespeed 700", "sequence-set \"Walk Fast\" movespeed off",
        "sequence-set \"Walk Fast\" rarity off", "sequence-set \"Walk Fast\" nonlooping off",
        "sequence-set \"Walk Fast\" start 1100", "sequence-set \"Walk Fast\" end 2000",
        "sequence-set \"Walk Fast\" name \"Walk Fast\""},
       "frame 1100 range 1100 2000",
       stand + "\n2 \"Walk Fast\" 1100 2000 chosen",
       "undo 2 redo 0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(editor_.Open(modelPath_).Opened);
    std::vector<std::string_view> lines = {kAnimate};
    lines.insert(lines.end(), cases[i].Lines.begin(), cases[i].Lines.end());
    lines.insert(lines.end(), {"print frame", "print sequences", "print undo"});
    EXPECT_EQ(Run(lines), cases[i].Frame + "\n" + cases[i].Sequences + "\n" + cases[i].Undo + "\n")
        << "case " << i;
  }
}

TEST_F(AnimationCommandsTest, RefusedCommandsSayWhyAndChangeNothing) {
  const std::string notAnimating(kNotAnimating);
  const std::string kBadInterval =
      "sequence-new: the interval must have 0 <= START < END <= 3600000";
  const testing::RefusedCommand cases[] = {
      {{}, "module sound", "module: expected one of vertex, animation; got \"sound\""},
      {{}, "sequence Stand", "sequence: " + notAnimating},
      {{}, "sequence whole", "sequence: " + notAnimating},
      {{}, "frame 0", "frame: " + notAnimating},
      {{kAnimate, "module vertex"}, "frame 0", "frame: " + notAnimating},
      {{}, "sequence-new Run 0 10", "sequence-new: " + notAnimating},
      {{}, "sequence-delete \"Walk Fast\"", "sequence-delete: " + notAnimating},
      {{}, "sequence-set Stand rarity 2", "sequence-set: " + notAnimating},
      {{}, "print frame", "print: " + notAnimating},
      {{kAnimate}, "sequence Run", "sequence: unknown sequence \"Run\""},
      {{kAnimate}, "sequence stand", "sequence: unknown sequence \"stand\""},
      {{kAnimate}, "sequence Walk", "sequence: unknown sequence \"Walk\""},
      {{kAnimate}, "sequence Walk Fast", "sequence: expected 1 argument (NAME|whole), got 2"},
      {{kAnimate, "sequence Stand"},
       "frame 1001",
       "frame: the shown range is 0 to 1000, no frame 1001"},
      {{kAnimate}, "frame -1", "frame: the shown range is 0 to 2000, no frame -1"},
      {{kAnimate}, "frame 1.5", "frame: expected a whole number, got \"1.5\""},
      // The interval fields' rules.
      {{kAnimate}, "sequence-new Run 10 9", kBadInterval},
      {{kAnimate}, "sequence-new Run 10 10", kBadInterval},
      {{kAnimate}, "sequence-new Run -1 9", kBadInterval},
      {{kAnimate}, "sequence-new Run 0 3600001", kBadInterval},
      {{kAnimate}, "sequence-new Run x 9", "sequence-new: expected a whole number, got \"x\""},
      {{kAnimate},
       "sequence-new Run 10",
       "sequence-new: expected 3 arguments (NAME START END), got 2"},
      {{kAnimate}, "sequence-delete Run", "sequence-delete: unknown sequence \"Run\""},
      {{kAnimate, "sequence-delete Stand"},
       "sequence-delete \"Walk Fast\"",
       "sequence-delete: the model's last sequence stays"},
      {{kAnimate}, "sequence-set Run start 5", "sequence-set: unknown sequence \"Run\""},
      {{kAnimate},
       "sequence-set Stand length 5",
       "sequence-set: expected one of name, start, end, nonlooping, rarity, movespeed; got "
       "\"length\""},
      {{kAnimate},
       "sequence-set Stand start 1000",
       "sequence-set: expected a whole number from 0 to 999 (below the end); got \"1000\""},
      {{kAnimate},
       "sequence-set Stand start -1",
       "sequence-set: expected a whole number from 0 to 999 (below the end); got \"-1\""},
      {{kAnimate},
       "sequence-set \"Walk Fast\" end 1100",
       "sequence-set: expected a whole number from 1101 to 3600000 (above the start); got "
       "\"1100\""},
      {{kAnimate},
       "sequence-set Stand end 3600001",
       "sequence-set: expected a whole number from 1 to 3600000 (above the start); got "
       "\"3600001\""},
      {{kAnimate},
       "sequence-set Stand end soon",
       "sequence-set: expected a whole number, got \"soon\""},
      {{kAnimate},
       "sequence-set Stand nonlooping yes",
       "sequence-set: expected one of on, off; got \"yes\""},
      {{kAnimate},
       "sequence-set Stand rarity 0",
       "sequence-set: expected off or a whole number from 1 to 20; got \"0\""},
      {{kAnimate},
       "sequence-set Stand rarity 21",
       "sequence-set: expected off or a whole number from 1 to 20; got \"21\""},
      {{kAnimate},
       "sequence-set Stand movespeed 701",
       "sequence-set: expected off or a whole number from 0 to 700; got \"701\""},
      {{kAnimate},
       "sequence-set Stand movespeed -1",
       "sequence-set: expected off or a whole number from 0 to 700; got \"-1\""},
  };
  testing::ExpectRefusedWithoutTrace(editor_, modelPath_, cases);
}

// Entering a module starts its own history; a frame poses what is drawn,
// never the model.
TEST_F(AnimationCommandsTest, ModulesSwitchEditorsAndFramesPoseTheDrawnModel) {
  Run({"select 1", kAnimate});
  EXPECT_EQ(editor_.CurrentModule(), EditorModule::AnimationEditor);
  EXPECT_EQ(Run({"print undo"}), "undo 0 redo 0\n");

  const Model model = editor_.GetModel();
  const PosedVertices rest = editor_.Posed();
  ASSERT_EQ(rest.size(), 2u);
  Run({"frame 500"});
  EXPECT_NE(editor_.Posed(), rest);
  Run({"frame 0"});
  EXPECT_EQ(editor_.Posed(), rest);
  EXPECT_TRUE(editor_.GetModel() == model);

  Run({"module vertex"});
  EXPECT_EQ(editor_.CurrentModule(), EditorModule::VertexEditor);
  EXPECT_TRUE(editor_.Posed().empty());
}

}  // namespace
}  // namespace tarkel::cli
