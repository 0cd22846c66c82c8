// The move, rotate and scale tools driven by pointer drags and typed values,
// under the pixel camera (seen from the top, a pixel a model unit) unless a
// case turns it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "edit/editor_harness.h"
#include "edit/number_text.h"

namespace tarkel {
namespace {

using testing::kNoKeys;
using testing::kShift;

using Fields3 = std::array<std::string, 3>;

// The tools' own degree: the turn a test expects is written with it.
constexpr double kToolRadiansPerDegree = 0.01745;

// Two selected vertices about the centre (10, 20, 30) and one that no tool
// may touch.
const std::vector<Vec3> kPair = {{7, 16, 18}, {13, 24, 42}, {-50, -60, -70}};
const Vec3 kPairCentre{10, 20, 30};

// Awkward values, so that a transform that ends where it began and still
// writes (p − c) + c is caught by its last bits.
const std::vector<Vec3> kAwkward = {
    {0.1f, 0.7f, -3.3f}, {5.3f, -1.9f, 0.35f}, {2.2f, 8.1f, 1.7f}, {-0.3f, 0.01f, 6.6f}};

bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

class VertexToolsTest : public testing::EditorHarness {
 protected:
  // `points` under the pixel camera (or another zoom), the first `selected`
  // of them selected, with `tool` chosen.
  void OpenWith(const std::vector<Vec3>& points, int32_t selected, MouseTool tool,
                const char* zoomPercent = "156.25") {
    OpenPoints(points);
    ASSERT_TRUE(editor_.EnterCameraField(CameraField::Zoom, zoomPercent));
    std::vector<int32_t> indices;
    for (int32_t v = 0; v < selected; ++v) indices.push_back(v);
    ASSERT_TRUE(editor_.SelectVertices(indices, false));
    editor_.SetTool(tool);
  }

  // A drag from (100, 100) by `right` and `up` pixels, in two moves; the
  // vertical part of the first move overshoots, which only the move tool
  // may notice. The button stays down when `release` is false.
  void DragBy(int right, int up, PointerModifiers modifiers = kNoKeys, bool release = true) {
    editor_.MousePress(MouseButton::Left, 100, 100, modifiers);
    editor_.MouseMove(100 + right / 2, 100 - up / 2, modifiers);
    editor_.MouseMove(100 + right, 100 - up, modifiers);
    if (release) editor_.MouseRelease(MouseButton::Left, 100 + right, 100 - up, modifiers);
  }

  void ExpectPositions(const std::vector<Vec3>& want, const std::string& label) {
    ASSERT_EQ(Vertices().size(), want.size()) << label;
    for (std::size_t v = 0; v < want.size(); ++v) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(Vertices()[v][axis], want[v][axis], 1e-4)
            << label << ": vertex " << v << " axis " << axis;
      }
    }
  }
};

// The grabbed point stays under the pointer: the selection's centre shows
// as far on screen as the pointer went, within the working plane. A plane
// seen edge-on takes the travel projected into it; Shift keeps the move to
// the first axis of the plane's caption, or to the horizontal on "Экран".
TEST_F(VertexToolsTest, AMoveDragKeepsTheGrabbedPointUnderThePointer) {
  struct Case {
    bool FirstLook;  // the camera a model opens with, else the top view
    WorkPlane Plane;
    const char* Zoom;
    PointerModifiers Modifiers;
    int Right, Up;
    double ShownRight, ShownDown;  // how far the centre moves on screen
  };
  const Case cases[] = {
      {false, WorkPlane::Screen, "156.25", kNoKeys, 10, 5, 10, -5},
      {false, WorkPlane::XY, "156.25", kNoKeys, -8, -6, -8, 6},
      {false, WorkPlane::XY, "312.5", kNoKeys, 10, 5, 10, -5},  // at any zoom
      {false, WorkPlane::XY, "156.25", kShift, 10, 5, 10, 0},   // Shift keeps to x
      {false, WorkPlane::Screen, "156.25", kShift, 10, 5, 10, 0},
      // Seen edge-on: only the part of the travel the plane can take.
      {false, WorkPlane::XZ, "156.25", kNoKeys, 10, 5, 10, 0},
      {false, WorkPlane::YZ, "156.25", kNoKeys, 10, 5, 0, -5},
      {true, WorkPlane::Screen, "156.25", kNoKeys, 40, 0, 40, 0},
      {true, WorkPlane::Screen, "156.25", kNoKeys, 0, 40, 0, -40},
      {true, WorkPlane::XY, "156.25", kNoKeys, 17, 23, 17, -23},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string label = "case " + std::to_string(i);
    OpenWith(kPair, 2, MouseTool::MoveVertices, c.Zoom);
    if (c.FirstLook) editor_.ApplyPreset(ViewPreset::Reset);
    editor_.SetWorkPlane(c.Plane);
    const ScreenProjector projector(editor_.Matrices(), editor_.GetViewport());
    const WindowPoint before = projector.Project(kPairCentre);
    DragBy(c.Right, c.Up, c.Modifiers);
    const Vec3 shift = Vertices()[0] - kPair[0];
    ExpectPositions({kPair[0] + shift, kPair[1] + shift, kPair[2]}, label);
    const WindowPoint after = projector.Project(kPairCentre + shift);
    EXPECT_NEAR(after.X - before.X, c.ShownRight, 1e-3) << label;
    EXPECT_NEAR(after.Y - before.Y, c.ShownDown, 1e-3) << label;
    if (c.Plane != WorkPlane::Screen) {
      EXPECT_NEAR(Dot(shift, PlaneNormal(c.Plane)), 0, 1e-4) << label << ": within the plane";
    }
    const Vec3 centre = editor_.SelectionCentre();
    const Fields3 want = {FormatFixed(centre.x, 10, 5), FormatFixed(centre.y, 10, 5),
                          FormatFixed(centre.z, 10, 5)};
    EXPECT_EQ(editor_.Fields().Texts, want) << label;
    EXPECT_EQ(Steps(), 2u) << label << ": the selection, then the whole drag";
  }
}

TEST_F(VertexToolsTest, RotationTurnsByTheHorizontalTravelAboutThePlanesNormal) {
  struct Case {
    WorkPlane Plane;
    int Right;
    double Degrees;
    Fields3 Texts;  // the angle so far, about x, y and z
  };
  const Case cases[] = {
      {WorkPlane::XY, 180, 90, {"0.00000", "0.00000", "90.00000"}},  // half a degree a pixel
      {WorkPlane::XY, -60, -30, {"0.00000", "0.00000", "-30.00000"}},
      {WorkPlane::XZ, 180, 180, {"0.00000", "180.00000", "0.00000"}},
      {WorkPlane::YZ, 180, 180, {"180.00000", "0.00000", "0.00000"}},
      {WorkPlane::YZ, 45, 45, {"45.00000", "0.00000", "0.00000"}},
      // Seen from the top the screen plane is "XY", turned about the view's axis.
      {WorkPlane::Screen, 180, 90, {"0.00000", "0.00000", "90.00000"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenWith(kPair, 2, MouseTool::RotateVertices);
    editor_.SetWorkPlane(c.Plane);
    DragBy(c.Right, 37);  // the vertical travel counts for nothing
    const double a = c.Degrees * kToolRadiansPerDegree;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    std::vector<Vec3> want = kPair;
    for (std::size_t v = 0; v < 2; ++v) {
      const double x = kPair[v].x - kPairCentre.x;
      const double y = kPair[v].y - kPairCentre.y;
      const double z = kPair[v].z - kPairCentre.z;
      double tx = x, ty = y, tz = z;
      switch (c.Plane) {
        case WorkPlane::XY:
        case WorkPlane::Screen:
          tx = cs * x + sn * y, ty = cs * y - sn * x;
          break;
        case WorkPlane::XZ:
          tx = cs * x + sn * z, tz = cs * z - sn * x;
          break;
        case WorkPlane::YZ:
          ty = cs * y + sn * z, tz = cs * z - sn * y;
          break;
      }
      want[v] = kPairCentre +
                Vec3{static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz)};
    }
    const std::string label = "case " + std::to_string(i);
    ExpectPositions(want, label);
    EXPECT_EQ(editor_.Fields().Texts, c.Texts) << label;
    EXPECT_FALSE(editor_.Fields().Enabled) << label;
  }
}

TEST_F(VertexToolsTest, ScalingGrowsOnePercentAPixelOnEveryAxisAndTheFieldsReset) {
  OpenWith(kPair, 2, MouseTool::ScaleVertices);
  editor_.SetWorkPlane(WorkPlane::YZ);  // the plane plays no part
  DragBy(50, -20, kNoKeys, false);
  EXPECT_EQ(editor_.Fields().Texts, (Fields3{"150.00000", "150.00000", "150.00000"}));
  editor_.MouseRelease(MouseButton::Left, 150, 120, kNoKeys);
  EXPECT_EQ(editor_.Fields().Texts, (Fields3{"100", "100", "100"}));
  // (7, 16, 18) is (-3, -4, -12) from the centre.
  ExpectPositions({{5.5f, 14, 12}, {14.5f, 26, 48}, kPair[2]}, "after 50 pixels");

  // The next drag starts from 100 % again.
  DragBy(-30, 0);
  ExpectPositions({{6.85f, 15.8f, 17.4f}, {13.15f, 24.2f, 42.6f}, kPair[2]}, "70 % of that");
}

TEST_F(VertexToolsTest, ADragThatEndsWhereItBeganChangesNothingAndRecordsNothing) {
  struct Case {
    MouseTool Tool;
    WorkPlane Plane;
  };
  const Case cases[] = {{MouseTool::RotateVertices, WorkPlane::XY},
                        {MouseTool::RotateVertices, WorkPlane::XZ},
                        {MouseTool::RotateVertices, WorkPlane::YZ},
                        {MouseTool::ScaleVertices, WorkPlane::XY},
                        {MouseTool::MoveVertices, WorkPlane::XY}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    OpenWith(kAwkward, 3, cases[i].Tool);
    editor_.SetWorkPlane(cases[i].Plane);
    const std::size_t steps = Steps();
    editor_.MousePress(MouseButton::Left, 100, 100, kNoKeys);
    editor_.MouseMove(137, 90, kNoKeys);
    EXPECT_FALSE(SameBits(Vertices(), kAwkward)) << "case " << i << ": the drag moved them";
    editor_.MouseMove(100, 100, kNoKeys);
    editor_.MouseRelease(MouseButton::Left, 100, 100, kNoKeys);
    EXPECT_TRUE(SameBits(Vertices(), kAwkward)) << "case " << i;
    EXPECT_EQ(Steps(), steps) << "case " << i;
    EXPECT_FALSE(editor_.ModelModified()) << "case " << i;
    EXPECT_FALSE(editor_.GetModel().Geosets[0].Derived.GeometryChanged) << "case " << i;
  }
}

TEST_F(VertexToolsTest, UndoPutsDraggedVerticesBackBitForBit) {
  for (const MouseTool tool :
       {MouseTool::MoveVertices, MouseTool::RotateVertices, MouseTool::ScaleVertices}) {
    OpenWith(kAwkward, 3, tool);
    DragBy(23, 11);
    const std::vector<Vec3> dragged = Vertices();
    ASSERT_FALSE(SameBits(dragged, kAwkward));
    EXPECT_TRUE(editor_.ModelModified());
    ASSERT_TRUE(editor_.Undo());
    EXPECT_TRUE(SameBits(Vertices(), kAwkward)) << static_cast<int>(tool);
    EXPECT_FALSE(editor_.ModelModified());
    ASSERT_TRUE(editor_.Redo());
    EXPECT_TRUE(SameBits(Vertices(), dragged)) << static_cast<int>(tool);
  }
}

TEST_F(VertexToolsTest, TheScriptCommandsDoWhatTheDragsDo) {
  struct Case {
    MouseTool Tool;
    WorkPlane Plane;
    int Right, Up;
    std::function<bool(Editor&)> Script;
  };
  const Case cases[] = {
      {MouseTool::MoveVertices, WorkPlane::XY, 10, 5,
       [](Editor& e) {
         return e.MoveSelection({10, 5, 0}) == EditNotice::None;
       }},
      {MouseTool::RotateVertices, WorkPlane::XY, 180, 0,
       [](Editor& e) {
         return e.RotateSelection({0, 0, 90}) == EditNotice::None;
       }},
      {MouseTool::RotateVertices, WorkPlane::XZ, 70, 0,
       [](Editor& e) {
         return e.RotateSelection({0, 70, 0}) == EditNotice::None;
       }},
      {MouseTool::RotateVertices, WorkPlane::YZ, -25, 0,
       [](Editor& e) {
         return e.RotateSelection({-25, 0, 0}) == EditNotice::None;
       }},
      {MouseTool::ScaleVertices, WorkPlane::XY, 50, 0,
       [](Editor& e) {
         return e.ScaleSelection({150, 150, 150}) == EditNotice::None;
       }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenWith(kAwkward, 3, c.Tool);
    editor_.SetWorkPlane(c.Plane);
    editor_.MousePress(MouseButton::Left, 100, 100, kNoKeys);
    editor_.MouseMove(100 + c.Right, 100 - c.Up, kNoKeys);
    editor_.MouseRelease(MouseButton::Left, 100 + c.Right, 100 - c.Up, kNoKeys);
    const std::vector<Vec3> dragged = Vertices();

    OpenWith(kAwkward, 3, MouseTool::SelectVertices);
    const std::size_t steps = Steps();
    ASSERT_TRUE(c.Script(editor_)) << "case " << i;
    EXPECT_TRUE(SameBits(Vertices(), dragged)) << "case " << i;
    EXPECT_EQ(Steps(), steps + 1) << "case " << i;

    ASSERT_TRUE(editor_.SelectVertices({}, false));
    EXPECT_FALSE(c.Script(editor_)) << "case " << i << ": nothing selected";
    EXPECT_EQ(Steps(), steps + 2) << "case " << i << ": only the emptied selection";
  }
  // Turns about x, then y, then z.
  OpenWith({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, 4, MouseTool::SelectVertices);
  ASSERT_EQ(editor_.RotateSelection({30, 50, 70}), EditNotice::None);
  const std::vector<Vec3> combined = Vertices();
  OpenWith({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, 4, MouseTool::SelectVertices);
  for (const Vec3 step : {Vec3{30, 0, 0}, Vec3{0, 50, 0}, Vec3{0, 0, 70}}) {
    ASSERT_EQ(editor_.RotateSelection(step), EditNotice::None);
  }
  ExpectPositions(combined, "x, then y, then z");
}

TEST_F(VertexToolsTest, TypedValuesMoveOrScaleWithinTheirLimits) {
  struct Case {
    MouseTool Tool;
    Fields3 Typed;
    std::vector<Vec3> Want;  // empty: nothing moves, nothing is recorded
    Fields3 Shown;
  };
  const Fields3 hundred = {"100", "100", "100"};
  const Fields3 centre = {"10.00000", "20.00000", "30.00000"};
  const Case cases[] = {
      // The move tool takes the selection's centre to the typed point.
      {MouseTool::MoveVertices,
       {"20", "15", "30.5"},
       {{17, 11, 18.5f}, {23, 19, 42.5f}, kPair[2]},
       {"20.00000", "15.00000", "30.50000"}},
      {MouseTool::MoveVertices,
       {"5010", "-4980", "30"},
       {{5007, -4984, 18}, {5013, -4976, 42}, kPair[2]},
       {"5010.00000", "-4980.00000", "30.00000"}},
      // More than 5000 units from the centre on any axis: refused.
      {MouseTool::MoveVertices, {"10", "20", "-4971"}, {}, centre},
      {MouseTool::MoveVertices, {"5011", "20", "30"}, {}, centre},
      // Where the centre is already: nothing moves.
      {MouseTool::MoveVertices, {"10", "20", "30"}, {}, centre},
      // The scale tool scales about the centre by the typed percentages.
      {MouseTool::ScaleVertices,
       {"200", "100", "100"},
       {{4, 16, 18}, {16, 24, 42}, kPair[2]},
       hundred},
      {MouseTool::ScaleVertices,
       {"5", "1000", "50"},
       {{9.85f, -20, 24}, {10.15f, 60, 36}, kPair[2]},
       hundred},
      {MouseTool::ScaleVertices, {"4", "100", "100"}, {}, hundred},
      {MouseTool::ScaleVertices, {"100", "1001", "100"}, {}, hundred},
      {MouseTool::ScaleVertices, {"100", "100", "100"}, {}, hundred},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenWith(kPair, 2, c.Tool);
    const std::size_t steps = Steps();
    const bool moved = editor_.EnterToolFields(c.Typed[0], c.Typed[1], c.Typed[2]);
    const std::string label = "case " + std::to_string(i);
    EXPECT_EQ(moved, !c.Want.empty()) << label;
    ExpectPositions(c.Want.empty() ? kPair : c.Want, label);
    EXPECT_EQ(Steps(), steps + (c.Want.empty() ? 0 : 1)) << label;
    EXPECT_EQ(editor_.Fields().Texts, c.Shown) << label;
  }
}

// After any step the fields show what the tool starts from: the centre
// for selecting and moving, no turn for rotating, 100 % for scaling.
TEST_F(VertexToolsTest, TheFieldsFollowTheToolAfterEveryStep) {
  const Fields3 zero = {"0", "0", "0"};
  const Fields3 hundred = {"100", "100", "100"};
  const Fields3 centre = {"10.00000", "20.00000", "30.00000"};
  const std::function<void(Editor&)> steps[] = {
      [](Editor& e) { ASSERT_TRUE(e.Undo()); },
      [](Editor& e) {
        ASSERT_TRUE(e.Undo());
        ASSERT_TRUE(e.Redo());
      },
      [](Editor& e) {
        ASSERT_TRUE(e.Copy());
        ASSERT_TRUE(e.Paste());
      },
      [](Editor& e) { e.ShowAll(); },
  };
  for (const auto& [tool, want] :
       {std::pair{MouseTool::RotateVertices, zero}, std::pair{MouseTool::ScaleVertices, hundred}}) {
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      OpenWith(kPair, 0, MouseTool::SelectVertices);
      ASSERT_TRUE(editor_.SelectVertices({2}, false));
      editor_.Hide();  // for "show all" to have something to show
      ASSERT_TRUE(editor_.SelectVertices({0, 1}, false));
      editor_.SetTool(tool);
      DragBy(30, 0, kNoKeys, false);
      editor_.MouseRelease(MouseButton::Left, 130, 100, kNoKeys);
      steps[i](editor_);
      EXPECT_EQ(editor_.Fields().Texts, want) << static_cast<int>(tool) << " step " << i;
    }
  }
  OpenWith(kPair, 2, MouseTool::MoveVertices);
  ASSERT_TRUE(editor_.Copy());
  ASSERT_TRUE(editor_.Paste());
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(editor_.Fields().Texts, centre);
}

// The fields show the centre rounded to 5 decimals: confirming them as
// shown (Enter, then leaving the field) must not move the selection by the
// rounding, nor record an empty step.
TEST_F(VertexToolsTest, FieldsConfirmedAsShownRecordNothing) {
  OpenWith(kAwkward, 3, MouseTool::MoveVertices);
  const Fields3 shown = editor_.Fields().Texts;
  const std::size_t steps = Steps();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(editor_.EnterToolFields(shown[0], shown[1], shown[2]));
  }
  EXPECT_TRUE(SameBits(Vertices(), kAwkward));
  EXPECT_EQ(Steps(), steps);
  // One field changed moves on that axis only.
  ASSERT_TRUE(editor_.EnterToolFields(shown[0], shown[1], "10"));
  EXPECT_EQ(editor_.Fields().Texts[0], shown[0]);
  EXPECT_NEAR(editor_.SelectionCentre().z, 10, 1e-5);
  EXPECT_EQ(Vertices()[0].x, kAwkward[0].x);
  EXPECT_EQ(Vertices()[0].y, kAwkward[0].y);
}

TEST_F(VertexToolsTest, TypedValuesAreRefusedWhereTheyMeanNothing) {
  // Text that is not a number gives the fields their running values back.
  OpenWith(kPair, 2, MouseTool::MoveVertices);
  DragBy(10, 5);
  const Fields3 running = {"20.00000", "25.00000", "30.00000"};
  ASSERT_EQ(editor_.Fields().Texts, running);
  const std::vector<Vec3> dragged = Vertices();
  const std::size_t steps = Steps();
  for (const Fields3& typed : {Fields3{"abc", "1", "2"}, Fields3{"1", "", "2"},
                               Fields3{"1", "2", "1e3"}, Fields3{"1,5", "2", "3"}}) {
    EXPECT_FALSE(editor_.EnterToolFields(typed[0], typed[1], typed[2])) << typed[0];
    EXPECT_EQ(editor_.Fields().Texts, running) << typed[0];
  }
  EXPECT_EQ(Vertices(), dragged);
  EXPECT_EQ(Steps(), steps);

  // Neither the selection tool nor the rotate tool takes typed values; the
  // move tool wants a selection.
  struct Case {
    MouseTool Tool;
    int32_t Selected;
  };
  const Case cases[] = {{MouseTool::SelectVertices, 2},
                        {MouseTool::RotateVertices, 2},
                        {MouseTool::MoveVertices, 0},
                        {MouseTool::ScaleVertices, 0}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    OpenWith(kPair, cases[i].Selected, cases[i].Tool);
    const std::size_t before = Steps();
    EXPECT_FALSE(editor_.EnterToolFields("50", "50", "50")) << "case " << i;
    EXPECT_EQ(Vertices(), kPair) << "case " << i;
    EXPECT_EQ(Steps(), before) << "case " << i;
  }
}

}  // namespace
}  // namespace tarkel
