// The texture-map editor without its window: view rules, the tools, typed
// values, its ten-step undo and the session the main window takes back as
// one step.

#include "edit/texture_map/texture_map_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/editor_harness.h"
#include "edit/texture_map/texture_path_list.h"

namespace tarkel {
namespace {

using testing::kAlt;
using testing::kCtrl;
using testing::kNoKeys;
using testing::kShift;

// A 100 × 100 pixel view at zoom 1 shows texture point (u, v) at pixel
// (100 u, 100 v).
constexpr int kView = 100;

// The main editor opens a points model and the texture-map editor starts from it, so tests can
// check both the session's coordinates and the main window's undo steps.
class TextureMapEditorTest : public testing::EditorHarness {
 protected:
  // One geoset with these texture coordinates, every vertex selected in the
  // main window, and the texture-map editor opened on it.
  void OpenUvs(const std::vector<Vec2>& uvs) {
    std::vector<Vec3> points;
    // The positions only need to differ; the texture coordinates under test are set separately
    // below.
    for (std::size_t i = 0; i < uvs.size(); ++i) points.push_back({10.0f * i, 5.0f * i, 0});
    Model model = testing::PointsModel(points);
    model.Geosets[0].TVertices = uvs;
    Open(model);
    editor_.SelectAll();
    // A fresh editor on each call, so a test that calls OpenUvs in a loop starts without the
    // previous case's selection, undo entries or view.
    texMap_ = TextureMapEditor{};
    texMap_.SetViewportSize(kView, kView);
    // Begin takes its points from the main selection: in the coordinate-less test, where only
    // vertex 1 is selected before Begin, a texture-map select-all moves only that vertex.
    texMap_.Begin(editor_);
  }

  std::vector<Vec2> Uvs() const { return texMap_.SessionTexCoords(); }

  void Click(Vec2 uv, PointerModifiers modifiers = kNoKeys) {
    // Rounds to the nearest pixel, so 0.53 lands on pixel 53, three pixels from a point at 0.5.
    const int x = static_cast<int>(std::lround(uv.u * kView));
    const int y = static_cast<int>(std::lround(uv.v * kView));
    // The press takes no modifiers; they reach the editor only with the release.
    texMap_.MousePress(MouseButton::Left, x, y);
    texMap_.MouseRelease(MouseButton::Left, x, y, modifiers);
  }

  void Drag(int x0, int y0, int x1, int y1, MouseButton button = MouseButton::Left) {
    texMap_.MousePress(button, x0, y0);
    texMap_.MouseMove(x1, y1);
    texMap_.MouseRelease(button, x1, y1, kNoKeys);
  }

  TextureMapEditor texMap_;
};

void ExpectNear(Vec2 have, Vec2 want, const std::string& what) {
  EXPECT_NEAR(have.u, want.u, 1e-4) << what;
  EXPECT_NEAR(have.v, want.v, 1e-4) << what;
}

TEST(TextureMapViewTest, TexturePointsLandWhereTheViewShowsThem) {
  struct Case {
    TextureMapView View;
    float Aspect;
    Vec2 Uv;
    double X, Y;
  };
  // A 200 × 100 view, so at the default view u is scaled by 200 and v by 100; with zoom 2 about
  // the centre, u 0.75 lands at 100 + 0.25·200·2 = 200.
  const Viewport viewport{200, 100};
  const Case cases[] = {
      {{}, 1, {0, 0}, 0, 0},                   // the unit square fills the view
      {{}, 1, {1, 1}, 200, 100},               //
      {{}, 1, {0.5f, 0.5f}, 100, 50},          // v grows downwards
      {{2, 0, 0}, 1, {0.5f, 0.5f}, 100, 50},   // zoom keeps the texture's centre
      {{2, 0, 0}, 1, {0.75f, 0.5f}, 200, 50},  //
      {{1, 0.5f, 0}, 1, {0, 0.5f}, 100, 50},   // a pan of half a width
      {{1, 0, 0}, 2, {0, 0}, 0, 25},           // wide texture: v squeezed
      {{1, 0, 0}, 0.5f, {0, 0}, 50, 0},        // tall texture: u squeezed
      {{1, 0, 0}, 0.5f, {1, 1}, 150, 100},     //
      {{1, 10, -10}, 1, {-10, 10}, 0, 0},      // the farthest drag pan
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Aspect 2 squeezes v into a centred band of height 50, so v 0 lands at y (100 − 50) / 2 = 25.
    const auto at = UvToWindow(TransformOf(c.View, c.Aspect), viewport, c.Uv);
    EXPECT_NEAR(at[0], c.X, 1e-3) << "case " << i;
    EXPECT_NEAR(at[1], c.Y, 1e-3) << "case " << i;
  }
}

// A coordinate is clamped to [0, 1] only if it started there: (1.5, 0.5) moved by (-1, 0.75) takes
// u to 0.5 freely and v to 1.25, clamped to 1.
TEST(UvTransformsTest, OnlyPointsOnTheTextureAreKeptOnIt) {
  struct Case {
    Vec2 Start;
    Vec2 Delta;
    Vec2 Want;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.25f, -0.25f}, {0.75f, 0.25f}},  // inside, stays inside
      {{0.9f, 0.1f}, {0.25f, -0.25f}, {1, 0}},          // inside, stops at the border
      {{1.5f, -2}, {0.25f, -0.25f}, {1.75f, -2.25f}},   // tiled, moves freely
      {{1.5f, 0.5f}, {-1, 0.75f}, {0.5f, 1}},           // each coordinate on its own
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<Vec2> uvs{cases[i].Start};
    const int32_t points[] = {0};
    MoveUvs(uvs, points, cases[i].Delta);
    ExpectNear(uvs[0], cases[i].Want, "case " + std::to_string(i));
  }
}

// Projection spreads the screen positions over 0 to 1 on each axis that has spread, a larger
// screen y giving a larger v; an axis where all positions agree keeps the old coordinates.
TEST(UvTransformsTest, ProjectionLeavesAnAxisWithoutSpreadAlone) {
  using P = std::array<double, 2>;
  struct Case {
    std::vector<ScreenPosition> Screen;
    std::vector<Vec2> Want;
  };
  const Vec2 a{0.3f, 0.7f};
  const Vec2 b{0.6f, 0.2f};
  const Case cases[] = {
      {{P{40, 40}}, {a}},                              // one point
      {{P{10, 40}, P{30, 40}}, {{0, a.v}, {1, b.v}}},  // a row
      {{P{10, 40}, P{10, 20}}, {{a.u, 1}, {b.u, 0}}},  // a column
      {{P{10, 40}, P{30, 20}}, {{0, 1}, {1, 0}}},      // a spread
      {{P{10, 40}, std::nullopt}, {a, b}},             // one projects nowhere
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<Vec2> uvs{a, b};
    const std::vector<int32_t> points = {0, 1};
    // Passes only as many points as there are screen positions, so the one-point case projects
    // point 0 alone.
    ProjectUvs(uvs, std::span(points).first(cases[i].Screen.size()), cases[i].Screen);
    for (std::size_t p = 0; p < cases[i].Want.size(); ++p) {
      EXPECT_TRUE(std::isfinite(uvs[p].u) && std::isfinite(uvs[p].v)) << "case " << i;
      ExpectNear(uvs[p], cases[i].Want[p],
                 "case " + std::to_string(i) + " point " + std::to_string(p));
    }
  }
}

TEST_F(TextureMapEditorTest, ClicksFollowTheModifierRules) {
  OpenUvs({{0.2f, 0.2f}, {0.5f, 0.5f}, {0.8f, 0.8f}});
  struct Case {
    Vec2 At;
    PointerModifiers Modifiers;
    std::vector<int32_t> Want;
  };
  // The cases share one editor, so each starts from the previous selection: the second Shift click
  // on 0 changes nothing, Ctrl on the unselected 2 leaves {0}, and the last Alt click removes 0 to
  // leave {2}.
  const Case cases[] = {
      {{0.2f, 0.2f}, kNoKeys, {0}},   {{0.5f, 0.5f}, kNoKeys, {1}}, {{0.2f, 0.2f}, kShift, {1, 0}},
      {{0.2f, 0.2f}, kShift, {1, 0}}, {{0.5f, 0.5f}, kCtrl, {0}},   {{0.8f, 0.8f}, kCtrl, {0}},
      {{0.8f, 0.8f}, kAlt, {0, 2}},   {{0.2f, 0.2f}, kAlt, {2}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Click(cases[i].At, cases[i].Modifiers);
    EXPECT_EQ(texMap_.Selection(), cases[i].Want) << "case " << i;
  }
  // 3 + 3 pixels away is out of reach: nothing changes, no undo entry.
  const std::size_t depth = texMap_.UndoDepth();
  Click({0.53f, 0.53f});
  EXPECT_EQ(texMap_.Selection(), std::vector<int32_t>{2});
  EXPECT_EQ(texMap_.UndoDepth(), depth);
}

TEST_F(TextureMapEditorTest, RectangleAndSelectAllPickEachPointOnce) {
  OpenUvs({{0.1f, 0.1f}, {0.2f, 0.2f}, {0.9f, 0.9f}});
  // The 30-pixel rectangle holds the points at pixels 10 and 20 but not the one at 90, and no
  // rubber band remains after the release.
  Drag(0, 0, 30, 30);
  EXPECT_EQ(texMap_.Selection(), (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(texMap_.RubberBandRect());
  EXPECT_TRUE(texMap_.SelectAll());
  EXPECT_EQ(texMap_.Selection(), (std::vector<int32_t>{0, 1, 2}));
  const std::size_t depth = texMap_.UndoDepth();
  // Everything is already selected, so SelectAll reports false and adds no undo entry.
  EXPECT_FALSE(texMap_.SelectAll());
  EXPECT_EQ(texMap_.UndoDepth(), depth);
}

TEST_F(TextureMapEditorTest, MoveDragCrossesTheTextureInItsPixelsAndStaysOnIt) {
  OpenUvs({{0, 0}, {0.5f, 0.25f}, {1.5f, -1}});
  texMap_.SelectAll();
  texMap_.SetTool(UvTool::Move);
  // Points 0 and 1 start on the texture and stop at its corner (1, 1); point 2 starts off it, so
  // it moves unclamped and ends at (2.5, 0).
  Drag(50, 50, 50 + 710, 50 + 500);
  const std::vector<Vec2> want = {{1, 1}, {1, 1}, {2.5f, 0}};
  for (std::size_t i = 0; i < want.size(); ++i)
    ExpectNear(Uvs()[i], want[i], "point " + std::to_string(i));
  EXPECT_TRUE(texMap_.Undo());
  ExpectNear(Uvs()[2], {1.5f, -1}, "undone");
}

TEST_F(TextureMapEditorTest, FastScaleDragNeverTurnsThePointsInsideOut) {
  OpenUvs({{0.4f, 0.4f}, {0.6f, 0.6f}});
  texMap_.SelectAll();
  texMap_.SetTool(UvTool::Scale);
  Drag(50, 50, 50, 550);  // factor 1 − 5 would be −4
  EXPECT_LT(Uvs()[0].u, Uvs()[1].u);
  EXPECT_EQ(texMap_.Fields().U, "1");
  EXPECT_TRUE(texMap_.EnterFields("100", "100"));  // back to full size
  ExpectNear(Uvs()[0], {0.4f, 0.4f}, "typed back");
  ExpectNear(Uvs()[1], {0.6f, 0.6f}, "typed back");
}

TEST_F(TextureMapEditorTest, TypedValuesActOrGiveTheFieldsBack) {
  struct Case {
    UvTool Tool;
    const char* U;
    const char* V;
    bool Moves;
    Vec2 First;  // where the first point goes
    UvFields Shown;
  };
  // Scale 200 about the points' centre 0.5 sends u 0.4 to 0.5 − 0.1·2 = 0.3; 0, 6001, 1e2 and x
  // are refused and the fields show the current values again. Move sets the centre, so 0.6 shifts
  // both points by 0.1; Rotate 180 swaps them; Select refuses typed values.
  const Case cases[] = {
      {UvTool::Scale, "200", "100", true, {0.3f, 0.5f}, {"200", "100", true, true}},
      {UvTool::Scale, "0", "100", false, {0.4f, 0.5f}, {"100", "100", true, true}},
      {UvTool::Scale, "100", "6001", false, {0.4f, 0.5f}, {"100", "100", true, true}},
      {UvTool::Scale, "1e2", "100", false, {0.4f, 0.5f}, {"100", "100", true, true}},
      {UvTool::Move, "0.6", "0.5", true, {0.5f, 0.5f}, {"0.60000", "0.50000", true, true}},
      {UvTool::Move, "x", "0.5", false, {0.4f, 0.5f}, {"0.50000", "0.50000", true, true}},
      {UvTool::Rotate, "180", "", true, {0.6f, 0.5f}, {"180", "0", true, false}},
      {UvTool::Select, "0.6", "0.5", false, {0.4f, 0.5f}, {"0.50000", "0.50000", false, true}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    OpenUvs({{0.4f, 0.5f}, {0.6f, 0.5f}});
    texMap_.SelectAll();
    texMap_.SetTool(c.Tool);
    EXPECT_EQ(texMap_.EnterFields(c.U, c.V), c.Moves) << "case " << i;
    ExpectNear(Uvs()[0], c.First, "case " + std::to_string(i));
    EXPECT_EQ(texMap_.Fields(), c.Shown)
        << "case " << i << ": " << texMap_.Fields().U << " " << texMap_.Fields().V;
  }
}

TEST_F(TextureMapEditorTest, ElevenEditsLeaveTheNewestTen) {
  OpenUvs({{0, 0.5f}});
  texMap_.SelectAll();
  // Eleven moves of 0.01; the stack keeps the newest ten, so undoing all of them leaves the first
  // move's u of 0.01.
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(texMap_.MovePoints({0.01f, 0}));
  EXPECT_EQ(texMap_.UndoDepth(), 10u);
  while (texMap_.Undo()) {
  }
  ExpectNear(Uvs()[0], {0.01f, 0.5f}, "the first edit stays");
}

TEST_F(TextureMapEditorTest, PanFieldsStayWithinOneTextureAndDragsWithinTen) {
  OpenUvs({{0, 0}});
  // A typed pan above one texture is clamped to 1, text that is no number is refused, a
  // right-button drag of 30 views pans only to ±10, and zoom 0 is accepted but shown as 1.
  EXPECT_TRUE(texMap_.EnterPan(0, "2"));
  EXPECT_EQ(texMap_.View().PanX, 1);
  EXPECT_EQ(texMap_.PanText(0), "1.00000");
  EXPECT_FALSE(texMap_.EnterPan(1, "up"));
  Drag(0, 0, 3000, -3000, MouseButton::Right);
  EXPECT_EQ(texMap_.View().PanX, 10);
  EXPECT_EQ(texMap_.View().PanY, -10);
  EXPECT_TRUE(texMap_.EnterZoom("0"));
  EXPECT_EQ(texMap_.ZoomText(), "1");
  texMap_.ResetView();
  EXPECT_EQ(texMap_.View(), TextureMapView{});
}

TEST_F(TextureMapEditorTest, AGeosetWithoutCoordinatesGetsThemOnTheFirstEdit) {
  OpenUvs({{0, 0}, {0, 0}, {0, 0}});
  Model model = editor_.GetModel();
  model.Geosets[0].TVertices.clear();
  Open(model);
  editor_.SelectVertices({1}, false);
  texMap_.Begin(editor_);
  texMap_.SelectAll();
  EXPECT_TRUE(texMap_.SessionTexCoords().empty());
  // The first edit creates coordinates for all three vertices, zero except the moved vertex 1, and
  // undoing it removes them again.
  ASSERT_TRUE(texMap_.MovePoints({0.5f, 0.25f}));
  EXPECT_TRUE(texMap_.TexCoordsCreated());
  EXPECT_EQ(texMap_.SessionTexCoords(), (std::vector<Vec2>{{0, 0}, {0.5f, 0.25f}, {0, 0}}));
  EXPECT_TRUE(texMap_.Undo());
  EXPECT_TRUE(texMap_.SessionTexCoords().empty()) << "nothing left to keep";
}

TEST_F(TextureMapEditorTest, ASessionIsOneMainStepAndARenameAnother) {
  OpenUvs({{0.2f, 0.2f}, {0.4f, 0.4f}});
  const Model before = editor_.GetModel();
  const std::size_t steps = Steps();
  // Before any edit the session has nothing to apply, so no main step is made.
  EXPECT_FALSE(editor_.ApplyTextureMapSession(texMap_.SessionTexCoords()));
  texMap_.SelectAll();
  texMap_.MovePoints({0.1f, 0});
  texMap_.RotatePoints(90);
  // The move and the rotation together become one main-window step, and one undo restores the
  // model and clears the modified flag.
  ASSERT_TRUE(editor_.ApplyTextureMapSession(texMap_.SessionTexCoords()));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(editor_.ModelModified());
  ASSERT_TRUE(editor_.Undo());
  EXPECT_TRUE(editor_.GetModel() == before);
  EXPECT_FALSE(editor_.ModelModified());
}

TEST_F(TextureMapEditorTest, RenameReachesTheTexturePastShortPaths) {
  Model model = testing::PointsModel({{0, 0, 0}});
  model.Textures = {{"", 1}, {"Textures\\Stone.blp"}, {"abc"}, {"Textures\\Moss.blp"}};
  Open(model);
  // The list holds model texture indices; textures 0 and 2 are left out, so listed[1] names
  // texture 3 and texture 1 stays as it was.
  const std::vector<int32_t> listed = RenamableTextures(editor_.GetModel());
  ASSERT_EQ(listed, (std::vector<int32_t>{1, 3}));
  ASSERT_TRUE(editor_.RenameTexture(listed[1], "Textures\\Grass.blp"));
  EXPECT_EQ(editor_.GetModel().Textures[3].Image, "Textures\\Grass.blp");
  EXPECT_EQ(editor_.GetModel().Textures[1].Image, "Textures\\Stone.blp");
  EXPECT_TRUE(editor_.ModelModified());
  EXPECT_FALSE(editor_.RenameTexture(listed[1], "Textures\\Grass.blp"));
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(editor_.GetModel().Textures[3].Image, "Textures\\Moss.blp");
  EXPECT_FALSE(editor_.ModelModified());
}

}  // namespace
}  // namespace tarkel
