// Picking, rectangles, select all, hide and show, through the editor's
// pointer events, with vertices placed at known window pixels.

#include <gtest/gtest.h>

#include "edit/editor_harness.h"

namespace tarkel {
namespace {

using testing::kAlt;
using testing::kCentre;
using testing::kCtrl;
using testing::kNoKeys;
using testing::kOtherButton;
using testing::kShift;
using testing::kShiftCtrl;

using Indices = std::vector<int32_t>;

using SelectionTest = testing::EditorHarness;

TEST_F(SelectionTest, AClickReachesLessThanFivePixelsAndAMissRecordsNothing) {
  OpenPoints({{0, 0, 0}});
  // The projection is exact here, so the boundary is the rule's, not rounding's.
  ASSERT_EQ(WindowOf(0).X, kCentre);
  ASSERT_EQ(WindowOf(0).Y, kCentre);
  struct Case {
    int Dx, Dy;
    bool Picked;
  };
  const Case cases[] = {{0, 0, true},   {4, 0, true},  {-4, 0, true},  {0, 4, true},
                        {0, -4, true},  {2, -2, true}, {-3, 1, true},  {5, 0, false},
                        {-5, 0, false}, {0, 5, false}, {0, -5, false}, {3, -2, false},
                        {-1, 4, false}, {4, 1, false}, {40, 40, false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::size_t steps = Steps();
    Click(kCentre + c.Dx, kCentre + c.Dy);
    const Indices want = c.Picked ? Indices{0} : Indices{};
    EXPECT_EQ(Selected(), want) << "case " << i << ": click at (" << c.Dx << ", " << c.Dy << ")";
    EXPECT_EQ(Steps() - steps, c.Picked ? 1u : 0u) << "case " << i;
    ASSERT_TRUE(editor_.SelectVertices({}, false));
  }
}

// Of the vertices in reach the one nearest to the viewer is picked, so an
// edit lands on the face the user sees, not the one behind it.
TEST_F(SelectionTest, TheVertexNearestToTheViewerIsPicked) {
  // z = -240 shows at depth 0.9 and z = 240 at 0.1 under the view's depth
  // range of ±300.
  const Vec3 farAtThree{3, 0, -240};
  const Vec3 nearAtOne{1, 0, 240};
  struct Case {
    std::vector<Vec3> Points;
    int32_t Want;
  };
  const Case cases[] = {
      {{farAtThree, nearAtOne}, 1},
      {{nearAtOne, farAtThree}, 0},                // whatever the index order
      {{{0, 0, -100}, {0, 0, 100}}, 1},            // one window position, one in front
      {{{0, 0, 100}, {0, 0, -100}}, 0},            //
      {{{3, 0, 0}, {1, 0, 0}}, 0},                 // at one depth the earlier vertex
      {{{2, 0, 0}, {2, 0, 0}}, 0},                 // a tie keeps the lower index
      {{{4, 0, 50}, {0, 0, 60}, {-3, 0, 70}}, 2},  // anywhere within reach
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    OpenPoints(cases[i].Points);
    if (i == 0) {
      ASSERT_NEAR(WindowOf(0).Depth, 0.9, 1e-6);
      ASSERT_NEAR(WindowOf(1).Depth, 0.1, 1e-6);
    }
    Click(kCentre, kCentre);
    EXPECT_EQ(Selected(), Indices{cases[i].Want}) << "case " << i;
  }
}

TEST_F(SelectionTest, ModifiersOfAClickAddRemoveOrToggle) {
  struct Case {
    Indices Hidden;
    Indices Before;
    int32_t Clicked;
    PointerModifiers Modifiers;
    Indices After;
  };
  const Case cases[] = {
      {{}, {4, 7, 9}, 7, kNoKeys, {7}},          // a plain click selects only the vertex
      {{}, {4, 7, 9}, 2, kNoKeys, {2}},          //
      {{}, {3}, 3, kNoKeys, {3}},                // nothing changes: no step
      {{}, {4, 7}, 2, kShift, {4, 7, 2}},        // Shift adds at the end
      {{}, {4, 7, 9}, 7, kShift, {4, 7, 9}},     // and never removes
      {{}, {4, 7, 9}, 7, kCtrl, {4, 9}},         // Ctrl removes: the last fills the gap
      {{}, {4, 7, 9}, 4, kCtrl, {9, 7}},         //
      {{}, {4, 7, 9}, 9, kCtrl, {4, 7}},         //
      {{}, {4, 7, 9}, 2, kCtrl, {4, 7, 9}},      // and never adds
      {{}, {4, 7, 9}, 7, kAlt, {4, 9}},          // Alt toggles
      {{}, {4, 7, 9}, 2, kAlt, {4, 7, 9, 2}},    //
      {{}, {4, 7, 9}, 4, kOtherButton, {9, 7}},  // as does another button held
      {{}, {4, 7, 9}, 2, kOtherButton, {4, 7, 9, 2}},
      {{}, {4, 7, 9}, 7, kShiftCtrl, {4, 7, 9}},  // Shift with Ctrl changes nothing
      {{}, {4, 7, 9}, 2, kShiftCtrl, {4, 7, 9}},
      {{2}, {4}, 2, kNoKeys, {}},  // a hidden vertex is picked but never added
      {{2}, {4}, 2, kShift, {4}},  //
      {{2}, {4}, 2, kAlt, {4}},    //
      {{2}, {}, 2, kNoKeys, {}},   //
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenRow();
    Arrange(c.Hidden, c.Before);
    const std::size_t steps = Steps();
    Click(RowX(c.Clicked), kCentre, c.Modifiers);
    EXPECT_EQ(Selected(), c.After) << "case " << i;
    EXPECT_EQ(Hidden(), c.Hidden) << "case " << i;
    EXPECT_EQ(Steps() - steps, c.After == c.Before ? 0u : 1u) << "case " << i;
  }
}

TEST_F(SelectionTest, OnlyTheLeftButtonSelectsByClicking) {
  OpenRow();
  for (const MouseButton button : {MouseButton::Middle, MouseButton::Right}) {
    Click(RowX(3), kCentre, kNoKeys, button);
    EXPECT_TRUE(Selected().empty()) << static_cast<int>(button);
  }
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(SelectionTest, ADragThatStaysWithinFivePixelsIsAClickWhereItEnds) {
  OpenRow();
  // Pressed and released 3 pixels below the row: a click there reaches
  // vertex 4 (1 + 3 pixels away), a rectangle from the press to the release
  // holds no vertex.
  const int y = kCentre + 3;
  const int pressX = RowX(4) - 1;
  const int releaseX = RowX(4) + 1;
  struct Case {
    int Dx, Dy;  // the farthest the pointer goes from the press
    bool Rectangle;
  };
  const Case cases[] = {{5, 5, false}, {-5, 5, false}, {5, -5, false}, {0, 0, false},
                        {6, 0, true},  {0, -6, true},  {-6, 5, true},  {5, 6, true}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(editor_.SelectVertices({}, false));
    editor_.MousePress(MouseButton::Left, pressX, y, kNoKeys);
    const PointerOutcome far = editor_.MouseMove(pressX + c.Dx, y + c.Dy, kNoKeys);
    EXPECT_EQ(far.RubberBand, c.Rectangle) << "case " << i;
    ASSERT_EQ(editor_.RubberBandRect().has_value(), c.Rectangle) << "case " << i;
    if (c.Rectangle) {
      const RubberBand want{pressX, y, pressX + c.Dx, y + c.Dy};
      EXPECT_EQ(*editor_.RubberBandRect(), want) << "case " << i;
    }
    // Coming back does not make a rectangle a click again.
    editor_.MouseMove(releaseX, y, kNoKeys);
    EXPECT_EQ(editor_.RubberBandRect().has_value(), c.Rectangle) << "case " << i;
    const PointerOutcome released = editor_.MouseRelease(MouseButton::Left, releaseX, y, kNoKeys);
    EXPECT_FALSE(editor_.RubberBandRect().has_value()) << "case " << i;
    EXPECT_EQ(released.RubberBand, c.Rectangle) << "case " << i;
    EXPECT_EQ(Selected(), c.Rectangle ? Indices{} : Indices{4}) << "case " << i;
  }
}

TEST_F(SelectionTest, RectangleEdgesCountAfterRoundingHalvesToEven) {
  // Window x 128.5, 129.5, 130.5, 131.5, 129 and 131 on row 128.
  OpenPoints({{0.5f, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}, {3.5f, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  ASSERT_EQ(WindowOf(0).X, 128.5);
  editor_.SelectInRectangle(131, kCentre, 129, kCentre, kNoKeys);
  // 128.5 → 128 and 131.5 → 132 lie outside; 129.5 → 130, 130.5 → 130 and
  // the edges 129 and 131 inside.
  EXPECT_EQ(Selected(), (Indices{1, 2, 4, 5}));
}

TEST_F(SelectionTest, ARectangleAppliesItsModifiersToTheUnhiddenVerticesInside) {
  struct Case {
    Indices Before;
    PointerModifiers Modifiers;
    Indices After;
  };
  // Vertex 5 is hidden; the rectangle holds vertices 2 to 5.
  const Case cases[] = {
      {{1, 3}, kNoKeys, {2, 3, 4}},    // exactly the unhidden ones inside
      {{1, 3}, kShift, {1, 3, 2, 4}},  // added after the others
      {{1, 3}, kCtrl, {1}},            // the selected ones inside removed
      {{1, 3}, kAlt, {1, 2, 4}},       // each toggled: 3 out, its place refilled
      {{1, 3}, kOtherButton, {1, 2, 4}},
      {{1, 3}, kShiftCtrl, {1, 3}},  // no change, no step
      {{2, 3, 4}, kNoKeys, {2, 3, 4}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenRow();
    Arrange({5}, c.Before);
    const std::size_t steps = Steps();
    Drag({{RowX(2) - 2, kCentre - 10}, {RowX(5) + 2, kCentre + 10}}, c.Modifiers);
    EXPECT_EQ(Selected(), c.After) << "case " << i;
    EXPECT_EQ(Hidden(), Indices{5}) << "case " << i;
    EXPECT_EQ(Steps() - steps, c.After == c.Before ? 0u : 1u) << "case " << i;
  }
  // A hidden vertex that select-all picked up is removed like any other.
  OpenRow();
  Arrange({5}, {});
  editor_.SelectAll();
  Drag({{RowX(2) - 2, kCentre - 10}, {RowX(5) + 2, kCentre + 10}}, kCtrl);
  EXPECT_EQ(Selected(), (Indices{0, 1, 9, 8, 7, 6}));
}

TEST_F(SelectionTest, SelectAllTakesHiddenVerticesAndUndoTakesItBack) {
  OpenRow();
  Arrange({2, 5}, {7, 1});
  const VertexSelection before = editor_.Selection();
  const std::size_t steps = Steps();
  EXPECT_TRUE(editor_.CommandStates().SelectAll);
  editor_.SelectAll();
  EXPECT_EQ(Selected(), (Indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Hidden(), (Indices{2, 5}));
  EXPECT_EQ(Steps(), steps + 1);
  editor_.SelectAll();
  EXPECT_EQ(Steps(), steps + 1) << "everything was selected already";

  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(editor_.Selection(), before);
  ASSERT_TRUE(editor_.Redo());
  EXPECT_EQ(Selected().size(), 10u);

  // Only the selection tool selects everything.
  ASSERT_TRUE(editor_.SelectVertices({3}, false));
  editor_.SetTool(MouseTool::MoveVertices);
  EXPECT_FALSE(editor_.CommandStates().SelectAll);
  editor_.SelectAll();
  EXPECT_EQ(Selected(), Indices{3});
}

TEST_F(SelectionTest, HideCountsInTheLabelsAndUndoShowsTheVerticesAgain) {
  OpenRow();
  ASSERT_TRUE(editor_.SelectVertices({2, 5}, false));
  editor_.SetTool(MouseTool::MoveVertices);
  const std::size_t steps = Steps();
  editor_.Hide();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(editor_.CurrentTool(), MouseTool::SelectVertices);
  CommandStates states = editor_.CommandStates();
  EXPECT_EQ(states.VertexCount, 10);
  EXPECT_EQ(states.SelectedCount, 0);
  EXPECT_EQ(states.HiddenCount, 2);
  EXPECT_TRUE(states.ShowAll);
  EXPECT_FALSE(states.Hide);

  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(Selected(), (Indices{2, 5}));
  EXPECT_TRUE(Hidden().empty());
  ASSERT_TRUE(editor_.Redo());
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Hidden(), (Indices{2, 5}));

  // A vertex hidden twice is listed once.
  editor_.SelectAll();
  editor_.Hide();
  EXPECT_EQ(editor_.CommandStates().HiddenCount, 10);
  EXPECT_EQ(Hidden(), (Indices{2, 5, 0, 1, 3, 4, 6, 7, 8, 9}));

  const std::size_t beforeShow = Steps();
  editor_.ShowAll();
  states = editor_.CommandStates();
  EXPECT_EQ(states.HiddenCount, 0);
  EXPECT_FALSE(states.ShowAll);
  EXPECT_EQ(Steps(), beforeShow + 1) << "showing is a step";
  // Hiding or showing nothing does nothing.
  editor_.Hide();
  editor_.ShowAll();
  EXPECT_EQ(Steps(), beforeShow + 1);
}

TEST_F(SelectionTest, AStepTakesBackOnlyWhatItsCommandChanged) {
  // Each undo takes back one command: first the showing, then the click,
  // which leaves the hidden vertex hidden.
  OpenRow();
  Arrange({1}, {});
  Click(RowX(3), kCentre);
  editor_.ShowAll();
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(Selected(), Indices{3});
  EXPECT_EQ(Hidden(), Indices{1}) << "undoing the showing hides vertex 1 again";
  ASSERT_TRUE(editor_.Undo());
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Hidden(), Indices{1});
}

TEST_F(SelectionTest, TheCentreFieldsFollowTheSelectionAndTheTool) {
  OpenPoints({{1.234567f, -2.5f, 12345.678f}, {3, 4, 5}, {-1, 0, 0.000004f}, {99999.6f, 0, -7}});
  EXPECT_EQ(editor_.Fields().Texts, (std::array<std::string, 3>{}));
  EXPECT_FALSE(editor_.Fields().Enabled);
  struct Case {
    Indices Selection;
    std::array<std::string, 3> Texts;  // 5 significant digits, 5 decimals
  };
  const Case cases[] = {
      {{0}, {"1.23460", "-2.50000", "12346.00000"}},
      {{1, 2}, {"1.00000", "2.00000", "2.50000"}},
      {{2}, {"-1.00000", "0.00000", "0.00000"}},
      {{3}, {"1.0000E+05", "0.00000", "-7.00000"}},
      {{}, {"", "", ""}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(editor_.SelectVertices(cases[i].Selection, false));
    EXPECT_EQ(editor_.Fields().Texts, cases[i].Texts) << "case " << i;
  }

  ASSERT_TRUE(editor_.SelectVertices({1, 2}, false));
  const std::array<std::string, 3> centre = {"1.00000", "2.00000", "2.50000"};
  struct ToolCase {
    MouseTool Tool;
    std::array<std::string, 3> Texts;
    bool Enabled;
  };
  const ToolCase tools[] = {
      {MouseTool::MoveVertices, centre, true},
      {MouseTool::RotateVertices, {"0", "0", "0"}, false},
      {MouseTool::ScaleVertices, {"100", "100", "100"}, true},
      {MouseTool::SelectVertices, centre, false},
  };
  for (std::size_t i = 0; i < std::size(tools); ++i) {
    editor_.SetTool(tools[i].Tool);
    EXPECT_EQ(editor_.Fields().Texts, tools[i].Texts) << "tool case " << i;
    EXPECT_EQ(editor_.Fields().Enabled, tools[i].Enabled) << "tool case " << i;
  }
}

}  // namespace
}  // namespace tarkel
