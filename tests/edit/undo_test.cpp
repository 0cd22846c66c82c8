// The undo history as the editor keeps it: limits, redo, the clean mark,
// held buttons, geoset switches and saving.

#include <gtest/gtest.h>

#include <functional>

#include "edit/editor_harness.h"

namespace tarkel {
namespace {

using testing::kCentre;
using testing::kNoKeys;
using testing::kShift;

using Indices = std::vector<int32_t>;
using UndoTest = testing::EditorHarness;

// Eleven clicks, each selecting one vertex, make eleven selection steps; a depth of 10 keeps only
// the newest ten.
TEST_F(UndoTest, ADepthOfTenKeepsTheLastTenSteps) {
  OpenRow(11);
  editor_.SetUndoLimits({.MaxDepth = 10});
  // Each click changes the selection, so each records a step, and the first click's step is the
  // one pushed out.
  for (int32_t v = 0; v < 11; ++v) Click(RowX(v), kCentre);
  EXPECT_EQ(Steps(), 10u);
  // Clicks 11 down to 2 come back; the first click's step was dropped.
  for (int32_t v = 10; v >= 1; --v) {
    ASSERT_TRUE(editor_.Undo()) << "undo of click " << v + 1;
    // Undoing click v + 1, which selected vertex v, restores what click v selected; the first pass
    // undoes click 11 and expects {9}.
    EXPECT_EQ(Selected(), Indices{v - 1}) << "undo of click " << v + 1;
  }
  EXPECT_FALSE(editor_.Undo());
  // The first click's step is gone, so vertex 0 stays selected with nothing left to undo.
  EXPECT_EQ(Selected(), Indices{0});
  EXPECT_FALSE(editor_.CommandStates().Undo);
  // All ten undone steps remain available for redo.
  EXPECT_EQ(editor_.History().RedoDepth(), 10u);
}

// Each iteration records two steps, a selection and a move of n vertices, so five iterations give
// ten steps.
TEST_F(UndoTest, TheMemoryBudgetDropsTheOldestStepsFirst) {
  OpenRow(10);
  // Five moves of 1, 2, …, 5 vertices; each selection is a step as well.
  std::vector<std::vector<Vec3>> positions = {Vertices()};
  std::vector<std::size_t> bytes;
  for (int32_t n = 1; n <= 5; ++n) {
    Indices selection(static_cast<std::size_t>(n));
    for (int32_t v = 0; v < n; ++v) selection[static_cast<std::size_t>(v)] = v;
    ASSERT_TRUE(editor_.SelectVertices(selection, false));
    ASSERT_EQ(editor_.MoveSelection({0, 1, 0}), EditNotice::None);
    positions.push_back(Vertices());
    // bytes[n - 1] is the history's total after the nth move.
    bytes.push_back(editor_.History().Bytes());
  }
  ASSERT_EQ(Steps(), 10u);
  // A budget that holds the last two moves with their selections.
  const std::size_t lastTwo = bytes[4] - bytes[2];
  editor_.SetUndoLimits({.MaxBytes = lastTwo});
  // Those four steps fit the budget exactly, so the six older steps are dropped and the total
  // equals it.
  EXPECT_EQ(Steps(), 4u);
  EXPECT_EQ(editor_.History().Bytes(), lastTwo);
  while (editor_.Undo()) {
  }
  // Undoing everything stops at positions[3], the state after the third move.
  EXPECT_EQ(Vertices(), positions[3]) << "the last two moves come back, no more";

  // A budget smaller than any step keeps the newest one: no edit is refused
  // its own undo.
  editor_.SetUndoLimits({.MaxBytes = 1});
  // The redo steps survive the new limit: redoing them all reaches the state after the fifth move,
  // with only the newest step kept for undo.
  while (editor_.Redo()) {
  }
  EXPECT_EQ(Vertices(), positions[5]);
  EXPECT_EQ(Steps(), 1u);
  ASSERT_EQ(editor_.MoveSelection({0, 0, 1}), EditNotice::None);
  // The new move takes the place of the last one as the single step kept.
  EXPECT_EQ(Steps(), 1u);
  ASSERT_TRUE(editor_.Undo());
  // Undo takes back only the newest move; the older moves stay.
  EXPECT_EQ(Vertices(), positions[5]);
  EXPECT_FALSE(editor_.Undo());
}

TEST_F(UndoTest, AMoveStepCostsWhatItsSelectionNeedsNotTheGeoset) {
  std::vector<Vec3> points(4000);
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = {static_cast<float>(i), 0, 0};
  OpenPoints(points);
  ASSERT_TRUE(editor_.SelectVertices({1, 2, 3}, false));
  // The selection step is already counted, so the difference below is the move step alone.
  const std::size_t before = editor_.History().Bytes();
  ASSERT_EQ(editor_.MoveSelection({1, 0, 0}), EditNotice::None);
  const std::size_t step = editor_.History().Bytes() - before;
  // A copy of the whole geoset's positions would take 4000 times sizeof(Vec3), at least 4000
  // bytes.
  EXPECT_LT(step, 1000u) << "a move of 3 vertices in a geoset of 4000";
  // The step must at least hold the three moved vertices' old positions.
  EXPECT_GE(step, 3 * sizeof(Vec3));
}

TEST_F(UndoTest, ANewEditClearsRedoAndAnEditThatChangesNothingDoesNot) {
  OpenRow();
  Click(RowX(1), kCentre);
  Click(RowX(2), kCentre);
  // The selection is {1} again, with click 2 left to redo.
  ASSERT_TRUE(editor_.Undo());
  EXPECT_TRUE(editor_.CommandStates().Redo);
  Click(RowX(1), kCentre);       // the selection is {1} already
  Click(kCentre, kCentre + 50);  // reaches no vertex
  EXPECT_EQ(editor_.MoveSelection({0, 0, 0}), EditNotice::NothingDone);  // moves nothing
  // None of these three changes anything, so none is recorded and the redo step survives.
  EXPECT_EQ(editor_.History().RedoDepth(), 1u);

  Click(RowX(3), kCentre);
  // Click 3 does change the selection, which drops the pending redo of click 2.
  EXPECT_EQ(editor_.History().RedoDepth(), 0u);
  EXPECT_FALSE(editor_.CommandStates().Redo);
  EXPECT_FALSE(editor_.Redo());
  EXPECT_EQ(Selected(), Indices{3});
  ASSERT_TRUE(editor_.Undo());
  // Undo goes straight back to {1}, which shows the actions that changed nothing left no steps.
  EXPECT_EQ(Selected(), Indices{1});
}

// A held button owns the positions its drag began from: a command that
// came in between (a paste from the keyboard) would move the wrong vertices
// and leave undo off by its own shift.
TEST_F(UndoTest, NothingEditsWhileAButtonIsHeld) {
  OpenRow(4);
  ASSERT_TRUE(editor_.SelectVertices({0, 1}, false));
  ASSERT_TRUE(editor_.Copy());
  const std::vector<Vec3> before = Vertices();
  editor_.SetTool(MouseTool::MoveVertices);
  // The move drag starts and stays held; every command below must be refused until release.
  editor_.MousePress(MouseButton::Left, 100, 100, kNoKeys);
  editor_.MouseMove(110, 100, kNoKeys);
  const std::size_t steps = Steps();
  EXPECT_FALSE(editor_.CommandStates().Paste);
  EXPECT_FALSE(editor_.Paste());
  EXPECT_EQ(editor_.DeleteVertices(), EditNotice::NothingDone);
  EXPECT_FALSE(editor_.SelectVertices({2}, false));
  EXPECT_EQ(editor_.MoveSelection({1, 1, 1}), EditNotice::NothingDone);
  EXPECT_EQ(editor_.KeyDown(ShortcutKey::V, {.Ctrl = true}), std::nullopt);
  // Nothing was recorded while the button was held, not even the drag so far.
  EXPECT_EQ(Steps(), steps);
  editor_.MouseRelease(MouseButton::Left, 110, 100, kNoKeys);
  // A paste would have added vertices; the count is unchanged.
  EXPECT_EQ(Vertices().size(), before.size());
  ASSERT_TRUE(editor_.Undo());
  // One undo takes back the whole drag, so the drag is a single step and nothing else slipped in.
  EXPECT_EQ(Vertices(), before);
  EXPECT_TRUE(editor_.CommandStates().Paste) << "released, the commands are back";
}

TEST_F(UndoTest, TheModelIsModifiedExactlyWhenItsDataDiffersFromTheLastSave) {
  OpenRow();
  struct Action {
    const char* Name;
    std::function<bool(Editor&)> Run;
    bool Modified;
  };
  // Builds an action that selects vertices 0 and 1 and moves them by delta; it counts as done only
  // if the move reports no notice.
  const auto move = [](Vec3 delta) {
    return [delta](Editor& e) {
      return e.SelectVertices({0, 1}, false) && e.MoveSelection(delta) == EditNotice::None;
    };
  };
  const auto undo = [](Editor& e) { return e.Undo(); };
  const auto redo = [](Editor& e) { return e.Redo(); };
  const std::string savePath = Path("saved.mdl");
  // After the first save the moved positions are the saved data, so undoing that move sets the
  // flag and redoing it clears it. Selecting and hiding never set it. After the second save the
  // unmoved positions are saved, so redoing the other move sets the flag again.
  const Action actions[] = {
      {"select all",
       [](Editor& e) {
         return e.SelectVertices({0, 1, 2}, false);
       },
       false},
      {"move", move({1, 0, 0}), true},
      {"undo the move", undo, false},
      {"redo the move", redo, true},
      {"save", [&](Editor& e) { return !e.SaveAs(savePath).has_value(); }, false},
      {"select", [](Editor& e) { return e.SelectVertices({4}, false); }, false},
      {"hide", [](Editor& e) { return e.Hide(), true; }, false},
      {"undo the hide", undo, false},
      {"undo the select", undo, false},
      {"undo the move", undo, true},
      {"redo the move", redo, false},
      {"undo the move", undo, true},
      {"another move", move({0, 2, 0}), true},
      {"undo it", undo, true},
      {"save", [&](Editor& e) { return !e.SaveAs(savePath).has_value(); }, false},
      {"redo the other move", redo, true},
      {"undo it again", undo, false},
      {"undo the selections", [](Editor& e) { return e.Undo() && e.Undo(); }, false},
  };
  EXPECT_FALSE(editor_.ModelModified()) << "after opening";
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    // A failed action would make every later expectation meaningless, so it stops the test.
    ASSERT_TRUE(actions[i].Run(editor_)) << "case " << i << ": " << actions[i].Name;
    EXPECT_EQ(editor_.ModelModified(), actions[i].Modified)
        << "case " << i << ": after " << actions[i].Name;
  }
}

TEST_F(UndoTest, UndoWaitsWhileAButtonIsHeld) {
  struct Case {
    MouseButton Button;
    MouseTool Tool;
  };
  const Case cases[] = {{MouseButton::Left, MouseTool::SelectVertices},
                        {MouseButton::Left, MouseTool::MoveVertices},
                        {MouseButton::Middle, MouseTool::MoveVertices},
                        {MouseButton::Right, MouseTool::SelectVertices}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenRow();
    Click(RowX(2), kCentre);
    Click(RowX(3), kCentre);
    ASSERT_TRUE(editor_.Undo());  // one step each way
    editor_.SetTool(c.Tool);
    // The press at vertex 5 is held without release for the checks below.
    editor_.MousePress(c.Button, RowX(5), kCentre, kNoKeys);
    EXPECT_FALSE(editor_.CommandStates().Undo) << "case " << i;
    EXPECT_FALSE(editor_.CommandStates().Redo) << "case " << i;
    EXPECT_FALSE(editor_.Redo()) << "case " << i;
    EXPECT_FALSE(editor_.Undo()) << "case " << i;
    // The held press has not yet changed the selection, and the refused undo and redo left it at
    // {2}.
    EXPECT_EQ(Selected(), Indices{2}) << "case " << i;
    editor_.MouseRelease(c.Button, RowX(5), kCentre, kNoKeys);
    // Once the button is up, the undo step recorded before the press can be used again.
    EXPECT_TRUE(editor_.CommandStates().Undo) << "case " << i;
  }

  // A move drag: no undo half way; one step for the whole drag.
  OpenRow();
  Click(RowX(2), kCentre);
  editor_.SetTool(MouseTool::MoveVertices);
  const std::vector<Vec3> before = Vertices();
  const std::size_t steps = Steps();
  editor_.MousePress(MouseButton::Left, 100, 100, kNoKeys);
  editor_.MouseMove(110, 100, kNoKeys);
  // Undo is refused half way through the drag, even though the vertices have already moved.
  EXPECT_FALSE(editor_.Undo());
  editor_.MouseMove(120, 90, kShift);
  const std::vector<Vec3> moved = Vertices();
  EXPECT_NE(moved, before);
  editor_.MouseRelease(MouseButton::Left, 120, 90, kNoKeys);
  // Both pointer moves of the drag end up in one step.
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(Vertices(), before);
  ASSERT_TRUE(editor_.Redo());
  EXPECT_EQ(Vertices(), moved);
}

TEST_F(UndoTest, AGeosetSwitchIsOneStepThatBringsBackTheGeosetAndItsSelection) {
  Open(testing::BoxModel(3));
  Arrange({6}, {1, 4});
  const VertexSelection first = editor_.Selection();
  const std::size_t steps = Steps();
  // Switching geoset records one step and empties the selection, but changes no model data.
  ASSERT_TRUE(editor_.SwitchGeoset("2"));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(editor_.CurrentGeoset(), 2);
  EXPECT_EQ(editor_.Selection(), VertexSelection{});
  EXPECT_FALSE(editor_.ModelModified());

  // Undoing the switch brings back geoset 1 with the selection it had.
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(editor_.CurrentGeoset(), 1);
  EXPECT_EQ(editor_.Selection(), first);
  EXPECT_EQ(editor_.Fields().Texts[0], "0.00000") << "the centre of vertices 1 and 4";
  EXPECT_FALSE(editor_.ModelModified());
  ASSERT_TRUE(editor_.Redo());
  EXPECT_EQ(editor_.CurrentGeoset(), 2);
  EXPECT_EQ(editor_.Selection(), VertexSelection{});

  // An edit in the other geoset is taken back there, wherever the editor is.
  const std::vector<Vec3> second = editor_.GetModel().Geosets[1].Vertices;
  ASSERT_TRUE(editor_.SelectVertices({0}, false));
  ASSERT_EQ(editor_.MoveSelection({0, 0, 9}), EditNotice::None);
  ASSERT_TRUE(editor_.SwitchGeoset("3"));
  // The first undo takes back the switch to geoset 3 and the second takes back the move in geoset
  // 2.
  ASSERT_TRUE(editor_.Undo());
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(editor_.GetModel().Geosets[1].Vertices, second);
  // With the move undone the data matches what was opened, so the model is unmodified.
  EXPECT_FALSE(editor_.ModelModified());

  // Switching to the geoset already current, with nothing to empty, changes
  // nothing and leaves nothing to take back.
  ASSERT_TRUE(editor_.SelectVertices({}, false));
  const std::size_t still = Steps();
  // The switch still reports success, but it records no step.
  EXPECT_TRUE(editor_.SwitchGeoset("2"));
  EXPECT_EQ(Steps(), still);
}

TEST_F(UndoTest, SavingLeavesTheOpenModelAsItWas) {
  Open(testing::BoxModel(2));
  const std::string opened = SavedBytes("opened.mdx");
  const Model before = editor_.GetModel();
  ASSERT_TRUE(editor_.SelectVertices({0, 3}, false));
  ASSERT_EQ(editor_.MoveSelection({0, 0, 30}), EditNotice::None);
  const Model edited = editor_.GetModel();
  // The move marks the geoset's geometry as changed.
  ASSERT_TRUE(edited.Geosets[0].Derived.GeometryChanged);

  const std::string saved = SavedBytes("edited.mdx");
  EXPECT_NE(saved, opened);
  // Saving writes the edited data but leaves the open model as it was; the normals and extent are
  // still those from before the move.
  EXPECT_EQ(editor_.GetModel(), edited);
  EXPECT_EQ(editor_.GetModel().Geosets[0].Normals, before.Geosets[0].Normals);
  EXPECT_EQ(editor_.GetModel().Geosets[0].Extent, before.Geosets[0].Extent);
  EXPECT_TRUE(editor_.GetModel().Geosets[0].Derived.GeometryChanged)
      << "a later save refreshes too";

  ASSERT_TRUE(editor_.Undo());
  EXPECT_FALSE(editor_.GetModel().Geosets[0].Derived.GeometryChanged);
  // With the move undone, the flag is clear and a save gives the same bytes as the opened model.
  EXPECT_EQ(SavedBytes("undone.mdx"), opened);
  ASSERT_TRUE(editor_.Redo());
  // Redoing the move makes a save match the earlier save of the edited model.
  EXPECT_EQ(SavedBytes("redone.mdx"), saved);
}

}  // namespace
}  // namespace tarkel
