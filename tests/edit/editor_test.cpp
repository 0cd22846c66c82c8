/*
 * Checks how an Editor behaves across opening, failed reads, saving, geoset switching, command
 * enabling, camera control and shortcut keys. Each test writes box models into the fixture's temp
 * folder, opens them in a fresh Editor and reads the results back through its accessors. Most
 * commands need an open model first, because the editor enables nothing but opening and select-all
 * before one. KeyDown latches the command it returns until KeyUp, so the key tests release each
 * key before pressing the next.
 */
#include "edit/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "edit/test_models.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

class EditorTest : public testing::TempFolderTest {
 protected:
  // Writes a box model with `geosets` geosets to `name` in the temp folder and returns that path;
  // callers check the path is non-empty before opening it.
  std::string Boxes(int geosets, const std::string& name = "boxes.mdl") {
    return testing::WriteModel(testing::BoxModel(geosets), Path(name));
  }
};

// A default CommandStates with only Open and SelectAll set is the expected value, so every other
// flag and count must still hold its default before a model is open.
TEST_F(EditorTest, StartsWithNoModelAndOnlyOpenEnabled) {
  Editor editor;
  EXPECT_FALSE(editor.HasModel());
  EXPECT_EQ(editor.CurrentGeoset(), 0);
  EXPECT_EQ(editor.CurrentModule(), EditorModule::VertexEditor);
  EXPECT_EQ(editor.CurrentTool(), MouseTool::SelectVertices);
  CommandStates expected;
  expected.Open = true;
  expected.SelectAll = true;
  EXPECT_EQ(editor.CommandStates(), expected);
}

TEST_F(EditorTest, OpeningEntersTheModelLoadedState) {
  Editor editor;
  const std::string path = Boxes(3);
  ASSERT_FALSE(path.empty());
  const OpenOutcome outcome = editor.Open(path);
  ASSERT_TRUE(outcome.Opened);
  EXPECT_FALSE(outcome.Error);
  EXPECT_TRUE(editor.HasModel());
  EXPECT_EQ(editor.CurrentGeoset(), 1);
  EXPECT_EQ(editor.ModelPath(), path);
  EXPECT_FALSE(editor.ModelModified());
  // The front three-quarters first.
  EXPECT_EQ(editor.Camera().RotationX, 250);
  EXPECT_EQ(editor.Camera().RotationY, 0);
  EXPECT_EQ(editor.Camera().RotationZ, 60);
  EXPECT_EQ(editor.CurrentViewTool(), ViewTool::Work);
  EXPECT_EQ(editor.GetModel().Geosets.size(), 3u);

  const CommandStates states = editor.CommandStates();
  EXPECT_TRUE(states.Open && states.Save && states.EditMenu && states.ViewMenu &&
              states.ModulesMenu && states.ViewTools && states.SelectAll);
  EXPECT_FALSE(states.Undo || states.Copy || states.Paste || states.DeleteVertices ||
               states.TextureEditor || states.Hide || states.ShowAll);
  EXPECT_EQ(states.VertexCount, 8);
  EXPECT_EQ(states.SelectedCount, 0);
}

TEST_F(EditorTest, OpeningAnotherModelReleasesTheOldOneAndResetsTheState) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(3, "a.mdl")).Opened);
  ASSERT_TRUE(editor.SwitchGeoset("3"));
  ASSERT_TRUE(editor.SelectVertices({1, 2}, false));
  ASSERT_EQ(editor.MoveSelection({1, 0, 0}), EditNotice::None);
  editor.SetViewTool(ViewTool::Rotate);
  ASSERT_TRUE(editor.ModelModified());
  // Taken before the second Open, so the check below proves that the reload raised the generation
  // rather than just changing some other value.
  const uint64_t generation = editor.ModelGeneration();

  // The first model was modified, had geoset 3 current, had a selection and used the Rotate tool;
  // all of that must reset for the new two-geoset file.
  const OpenOutcome outcome = editor.Open(Boxes(2, "b.mdl"));
  ASSERT_TRUE(outcome.Opened);
  EXPECT_GT(editor.ModelGeneration(), generation) << "views drop what they held";
  EXPECT_FALSE(editor.CommandStates().Undo) << "the old model's steps are gone";
  EXPECT_EQ(editor.CurrentGeoset(), 1);
  EXPECT_TRUE(editor.Selection().SelectedVertices.empty());
  EXPECT_EQ(editor.CurrentViewTool(), ViewTool::Work);
  EXPECT_FALSE(editor.ModelModified());
  EXPECT_EQ(editor.GetModel().Geosets.size(), 2u);
}

TEST_F(EditorTest, AFailedReadKeepsTheOpenModel) {
  Editor editor;
  const std::string good = Boxes(2);
  ASSERT_TRUE(editor.Open(good).Opened);
  const Model before = editor.GetModel();

  // The MDL text stops inside its vertex block and the MDX holds only a magic header, so both fail
  // while reading. The third name is never written at all.
  std::ofstream(Path("damaged.mdl")) << "Version { FormatVersion 800, }\nGeoset {\n\tVertices 3 {";
  std::ofstream(Path("damaged.mdx")) << "MDLXVERS";
  // For each bad file the outcome must name the file, and the generation, model and path must stay
  // those of `good`, so views keep what they show.
  for (const char* name : {"damaged.mdl", "damaged.mdx", "missing.mdl"}) {
    const uint64_t generation = editor.ModelGeneration();
    const OpenOutcome outcome = editor.Open(Path(name));
    EXPECT_FALSE(outcome.Opened) << name;
    ASSERT_TRUE(outcome.Error.has_value()) << name;
    EXPECT_NE(outcome.Error->File.find(name), std::string::npos) << name;
    EXPECT_EQ(editor.ModelGeneration(), generation) << name;
    EXPECT_EQ(editor.GetModel(), before) << name;
    EXPECT_EQ(editor.ModelPath(), good) << name;
  }
}

TEST_F(EditorTest, AModelWithoutGeosetsOpensWithNoGeosetToEdit) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  // A zero-geoset model still counts as a model. There is no current geoset (0), so deleting or
  // switching geosets is refused.
  const std::string empty = testing::WriteModel(testing::BoxModel(0), Path("empty.mdl"));
  ASSERT_FALSE(empty.empty());
  const OpenOutcome outcome = editor.Open(empty);
  EXPECT_TRUE(outcome.Opened);
  EXPECT_FALSE(outcome.Error);
  EXPECT_TRUE(editor.HasModel());
  EXPECT_FALSE(editor.HasGeoset());
  EXPECT_EQ(editor.CurrentGeoset(), 0);
  EXPECT_FALSE(editor.DeleteGeoset());
  EXPECT_FALSE(editor.SwitchGeoset("1"));
}

TEST_F(EditorTest, SaveAsMdxThenReopenGivesTheSameModel) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(2)).Opened);
  const Model opened = editor.GetModel();
  editor.SelectAll();
  // A zero offset is reported as NothingDone and leaves ModelModified false, so the save below
  // runs on an unmodified model.
  EXPECT_EQ(editor.MoveSelection({0, 0, 0}), EditNotice::NothingDone);  // moves nothing: no edit
  EXPECT_FALSE(editor.ModelModified());
  const std::string mdx = Path("copy.MDX");
  // SaveAs returns no error on success and moves ModelPath to the new file. The MDLX magic read
  // back below shows that the upper-case extension still selects the MDX format.
  ASSERT_FALSE(editor.SaveAs(mdx).has_value());
  EXPECT_EQ(editor.ModelPath(), mdx);
  EXPECT_FALSE(editor.ModelModified());

  std::ifstream written(mdx, std::ios::binary);
  char magic[4] = {};
  written.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "MDLX") << "an upper-case extension still writes MDX";

  Editor reopened;
  ASSERT_TRUE(reopened.Open(mdx).Opened);
  // Geosets, textures and materials must match exactly, but bones are checked only by count and
  // name.
  EXPECT_EQ(reopened.GetModel().Geosets, opened.Geosets);
  EXPECT_EQ(reopened.GetModel().Textures, opened.Textures);
  ASSERT_EQ(reopened.GetModel().Bones.size(), 1u);
  EXPECT_EQ(reopened.GetModel().Bones[0].Node.Name, "Root");
  EXPECT_EQ(reopened.GetModel().Materials, opened.Materials);
}

TEST_F(EditorTest, AFailedSaveKeepsTheModifiedFlagAndReportsTheReason) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  editor.SelectAll();
  ASSERT_EQ(editor.MoveSelection({0, 5, 0}), EditNotice::None);
  // The folder does not exist, so writing fails with CannotWrite and a non-empty detail. The
  // 5-unit move must still count as unsaved.
  const std::optional<FormatError> error = editor.SaveAs(Path("no/such/folder/x.mdl"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Kind, FormatErrorKind::CannotWrite);
  EXPECT_FALSE(error->Detail.empty());
  EXPECT_TRUE(editor.ModelModified());
}

TEST(ModelPathAfterOpening, ImportsAreSavedAsMdxBesideTheSource) {
  // An .m2 import gets an .mdx path in the same folder. MDL and MDX paths keep their case, and
  // "a.b" shows that other extensions come back unchanged.
  EXPECT_EQ(ModelPathAfterOpening("/m/unit.m2"), "/m/unit.mdx");
  EXPECT_EQ(ModelPathAfterOpening("/m/unit.MDL"), "/m/unit.MDL");
  EXPECT_EQ(ModelPathAfterOpening("/m/unit.mdx"), "/m/unit.mdx");
  EXPECT_EQ(ModelPathAfterOpening("a.b"), "a.b");
}

TEST_F(EditorTest, SwitchingGeosetsTakesNumbersWithinTheGeosetCount) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(3)).Opened);
  struct Case {
    const char* Text;
    int32_t Current;  // after the entry; starts at 1 each time
  };
  // "2.4" and "2.5" both land on 2, so a fraction is dropped rather than rounded. Zero, negative,
  // out-of-range and non-numeric entries, "1e1" among them, leave geoset 1 current.
  const Case cases[] = {{"2", 2},  {"3", 3}, {"2.4", 2}, {"2.5", 2}, {"0", 1},
                        {"-1", 1}, {"4", 1}, {"", 1},    {"two", 1}, {"1e1", 1}};
  for (const Case& c : cases) {
    // Each case starts on geoset 1 with vertex 1 hidden and vertex 0 selected. An accepted switch
    // must empty both lists, and a refused one must keep both.
    ASSERT_TRUE(editor.SwitchGeoset("1"));
    ASSERT_TRUE(editor.SelectVertices({1}, false));
    editor.Hide();
    ASSERT_TRUE(editor.SelectVertices({0}, false));
    const bool switched = editor.SwitchGeoset(c.Text);
    EXPECT_EQ(editor.CurrentGeoset(), c.Current) << c.Text;
    EXPECT_EQ(switched, editor.Selection().SelectedVertices.empty()) << c.Text;
    EXPECT_EQ(switched, editor.Selection().HiddenVertices.empty()) << c.Text;
  }
}

TEST_F(EditorTest, ShowGeosetsSetsTheFlagAndEachGeosetsVisibility) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(3)).Opened);
  // The list has two entries for three geosets. Geosets 1 and 2 take the entries, and geoset 3
  // stays visible.
  editor.ShowGeosets(true, {true, false});
  EXPECT_TRUE(editor.View().ShowOtherGeosets);
  const auto& geosets = editor.GetModel().Geosets;
  EXPECT_TRUE(geosets[0].Derived.GeosetVisible);
  EXPECT_FALSE(geosets[1].Derived.GeosetVisible);
  EXPECT_TRUE(geosets[2].Derived.GeosetVisible);
  // Here there are four entries for three geosets, and the extra one is not used. `geosets` is a
  // reference, so it reads the values after this call.
  editor.ShowGeosets(false, {true, true, true, false});
  EXPECT_FALSE(editor.View().ShowOtherGeosets);
  EXPECT_TRUE(geosets[1].Derived.GeosetVisible);
}

TEST_F(EditorTest, CommandStatesFollowTheSelectedCount) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  struct Case {
    int Selected;
    bool Any, InsertFromFile, CollapseAndWeld, Extrude, Triangle;
  };
  // Each row gives the selected count and the expected flags. Any selection enables the common
  // commands. InsertFromFile needs exactly one vertex, Collapse and Weld need two or more, Extrude
  // needs three or more, and Triangle needs exactly three.
  const Case cases[] = {{0, false, false, false, false, false},
                        {1, true, true, false, false, false},
                        {2, true, false, true, false, false},
                        {3, true, false, true, true, true},
                        {4, true, false, true, true, false}};
  for (const Case& c : cases) {
    std::vector<int32_t> selected;
    // Selects vertices 0 to Selected−1. SelectedCount matching the row shows that each call
    // replaces the previous selection.
    for (int v = 0; v < c.Selected; ++v) selected.push_back(v);
    ASSERT_TRUE(editor.SelectVertices(selected, false));
    const CommandStates s = editor.CommandStates();
    EXPECT_EQ(s.SelectedCount, c.Selected);
    for (const bool state : {s.Copy, s.TextureEditor, s.DeleteVertices, s.Hide, s.MoveVertices,
                             s.RotateVertices, s.ScaleVertices, s.Mirror}) {
      EXPECT_EQ(state, c.Any) << c.Selected << " selected";
    }
    EXPECT_EQ(s.InsertFromFile, c.InsertFromFile) << c.Selected;
    EXPECT_EQ(s.Collapse, c.CollapseAndWeld) << c.Selected;
    EXPECT_EQ(s.Weld, c.CollapseAndWeld) << c.Selected;
    EXPECT_EQ(s.Extrude, c.Extrude) << c.Selected;
    EXPECT_EQ(s.Triangle, c.Triangle) << c.Selected;
    EXPECT_FALSE(s.SpecialPaste) << "nothing has been copied";
  }
  // Hiding vertex 5 gives a hidden count of 1, which enables ShowAll.
  ASSERT_TRUE(editor.SelectVertices({5}, false));
  editor.Hide();
  EXPECT_TRUE(editor.CommandStates().ShowAll);
  EXPECT_EQ(editor.CommandStates().HiddenCount, 1);
}

TEST_F(EditorTest, CameraCommandsActOnTheEditorsCamera) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  const ViewCamera fitted = editor.Camera();
  editor.ApplyPreset(ViewPreset::Front);
  EXPECT_EQ(editor.Camera().RotationX, 270);
  EXPECT_EQ(editor.Camera().RotationY, 0);
  EXPECT_EQ(editor.Camera().RotationZ, 90);
  editor.SetViewTool(ViewTool::Rotate);
  // Under the Rotate tool the camera fields are the rotation angles. Y accepts 30, but Zoom is
  // refused under this tool.
  EXPECT_EQ(editor.CameraFieldValue(CameraField::Z), 90);
  EXPECT_TRUE(editor.EnterCameraField(CameraField::Y, "30"));
  EXPECT_FALSE(editor.EnterCameraField(CameraField::Zoom, "1"));
  const float zoom = editor.Camera().Zoom;
  editor.MousePress(MouseButton::Left, 100, 100, {});
  // A drag 10 pixels right and 5 up moves Z from 90 to 80 and X from 270 to 275, one degree per
  // pixel. Y keeps the 30 entered above.
  EXPECT_EQ(editor.MouseMove(110, 95, {}).Camera, CameraChange::Rotated);
  editor.MouseRelease(MouseButton::Left, 110, 95, {});
  EXPECT_EQ(editor.Camera().RotationX, 275);
  EXPECT_EQ(editor.Camera().RotationY, 30);
  EXPECT_EQ(editor.Camera().RotationZ, 80);
  // A wheel step of 120 multiplies the zoom by 1.2.
  editor.Wheel(120);
  EXPECT_FLOAT_EQ(editor.Camera().Zoom, zoom * 1.2f);
  // Reset returns to the camera that opening fitted, compared field by field with `fitted`.
  editor.ApplyPreset(ViewPreset::Reset);
  EXPECT_EQ(editor.Camera(), fitted);
}

// Opening, "Сброс", every other preset and Home frame every vertex of every
// geoset inside the work area, the farthest at 80 % of the half-size, within
// the depth range; turning the camera keeps the model's middle where it is
// on screen, however far the model lies from the origin.
TEST_F(EditorTest, OpeningPresetsAndHomeFitTheWholeModelAndTurnsKeepItInView) {
  Editor editor;
  editor.SetViewportSize(400, 300);
  // Three geosets are squashed by half along x and moved 3000 units away on every axis, so fitting
  // has to follow the model and not the origin.
  Model model = testing::BoxModel(3, 2000);
  for (TGeoset& geoset : model.Geosets) {
    for (Vec3& v : geoset.Vertices) v = {v.x * 0.5f + 3000, v.y + 3000, v.z - 3000};
  }
  ASSERT_TRUE(editor.Open(testing::WriteModel(model, Path("far.mdl"))).Opened);
  // Projects every vertex and measures its reach as the larger of its x and y distances from the
  // 400 × 300 window's centre, each relative to the half-size. For example, x = 360 gives |360/200
  // − 1| = 0.8. The largest reach must be 0.8, and every depth must lie strictly between 0 and 1.
  const auto expectFramed = [&](const char* step) {
    const ScreenProjector projector(editor.Matrices(), editor.GetViewport());
    double reach = 0;
    for (const TGeoset& geoset : editor.GetModel().Geosets) {
      for (const Vec3& v : geoset.Vertices) {
        const WindowPoint p = projector.Project(v);
        reach = std::max({reach, std::abs(p.X / 200 - 1), std::abs(p.Y / 150 - 1)});
        EXPECT_GT(p.Depth, 0) << step;
        EXPECT_LT(p.Depth, 1) << step;
      }
    }
    EXPECT_NEAR(reach, 0.8, 1e-3) << step;
  };
  // Returns the centre of the projected bounding rectangle of geoset 0. For a box this is the
  // screen position of the box's middle.
  const auto middleOnScreen = [&] {
    const ScreenProjector projector(editor.Matrices(), editor.GetViewport());
    double low[2] = {1e30, 1e30};
    double high[2] = {-1e30, -1e30};
    for (const Vec3& v : editor.GetModel().Geosets[0].Vertices) {
      const WindowPoint p = projector.Project(v);
      low[0] = std::min(low[0], p.X), high[0] = std::max(high[0], p.X);
      low[1] = std::min(low[1], p.Y), high[1] = std::max(high[1], p.Y);
    }
    return std::array<double, 2>{(low[0] + high[0]) / 2, (low[1] + high[1]) / 2};
  };
  expectFramed("open");
  const ViewCamera opened = editor.Camera();
  editor.SetViewTool(ViewTool::Zoom);
  // A 60-pixel vertical drag with the Zoom tool must change the zoom, so the Reset that follows
  // has something to undo.
  editor.MousePress(MouseButton::Left, 100, 100, {});
  editor.MouseMove(100, 40, {});
  editor.MouseRelease(MouseButton::Left, 100, 40, {});
  ASSERT_NE(editor.Camera().Zoom, opened.Zoom);
  editor.ApplyPreset(ViewPreset::Reset);
  EXPECT_EQ(editor.Camera(), opened);
  expectFramed("reset");
  for (const ViewPreset preset : {ViewPreset::Left, ViewPreset::Top, ViewPreset::Back}) {
    editor.ApplyPreset(preset);
    expectFramed("preset");
  }
  // A box's corners: its middle on screen is the model's middle.
  Model box = testing::BoxModel(1, 2000);
  for (Vec3& v : box.Geosets[0].Vertices) v = {v.x + 3000, v.y + 3000, v.z - 3000};
  ASSERT_TRUE(editor.Open(testing::WriteModel(box, Path("box.mdl"))).Opened);
  const std::array<double, 2> before = middleOnScreen();
  // A rotate drag followed by a typed Y angle turns the camera on two paths. The box's middle must
  // stay within 0.01 pixel of where it was.
  editor.SetViewTool(ViewTool::Rotate);
  editor.MousePress(MouseButton::Left, 100, 100, {});
  editor.MouseMove(140, 70, {});
  editor.MouseRelease(MouseButton::Left, 100, 70, {});
  EXPECT_TRUE(editor.EnterCameraField(CameraField::Y, "45"));
  const std::array<double, 2> after = middleOnScreen();
  EXPECT_NEAR(after[0], before[0], 1e-2);
  EXPECT_NEAR(after[1], before[1], 1e-2);
  const ViewCamera turned = editor.Camera();
  // KeyDown only reports the Home command, so the test runs FitModel itself. Fitting keeps the X
  // and Z rotations and only refits the view.
  EXPECT_EQ(editor.KeyDown(ShortcutKey::Home, {}), CommandId::FitModel);
  editor.FitModel();
  EXPECT_EQ(editor.Camera().RotationX, turned.RotationX);
  EXPECT_EQ(editor.Camera().RotationZ, turned.RotationZ);
}

TEST_F(EditorTest, AHeldKeyActsOnceAndDisabledCommandsDoNothing) {
  Editor editor;
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers none{};
  // Before a model: only opening works.
  EXPECT_EQ(editor.KeyDown(ShortcutKey::S, ctrl), std::nullopt);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::F3, none), std::nullopt);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), CommandId::Open);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), std::nullopt) << "held: latched";
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), CommandId::Open);
  editor.KeyUp();

  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  struct Case {
    ShortcutKey Key;
    KeyModifiers Modifiers;
    std::optional<CommandId> Command;
  };
  const Case cases[] = {
      {ShortcutKey::S, ctrl, CommandId::Save},
      {ShortcutKey::S, none, CommandId::SurfaceView},
      {ShortcutKey::S, {false, true, false}, CommandId::SurfaceView},
      {ShortcutKey::S, {true, true, false}, CommandId::SurfaceView},
      {ShortcutKey::F, ctrl, CommandId::TexturedView},
      {ShortcutKey::F1, none, CommandId::VertexEditor},
      {ShortcutKey::F3, none, CommandId::AnimationEditor},
      {ShortcutKey::Home, ctrl, CommandId::FitModel},
      {ShortcutKey::F2, none, std::nullopt},  // nothing selected
      {ShortcutKey::Z, ctrl, std::nullopt},   // nothing to undo
      {ShortcutKey::C, ctrl, std::nullopt},   // nothing selected
      {ShortcutKey::A, ctrl, CommandId::SelectAll},
      {ShortcutKey::A, {true, false, true}, std::nullopt},
      {ShortcutKey::O, none, std::nullopt},
      {ShortcutKey::PassThrough, ctrl, std::nullopt},
      {ShortcutKey::Other, ctrl, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(editor.KeyDown(cases[i].Key, cases[i].Modifiers), cases[i].Command) << "case " << i;
    // Releasing after each row keeps the latch from one row from swallowing the next.
    editor.KeyUp();
  }
}

TEST_F(EditorTest, CtrlHeldDownDoesNotLatchAndPassThroughKeysNeverDo) {
  Editor editor;
  const KeyModifiers ctrl{true, false, false};
  // The Ctrl key on its own and a pass-through key set no latch. This is why Ctrl+O still gives
  // Open right after them, although no KeyUp came between.
  EXPECT_EQ(editor.KeyDown(ShortcutKey::Ctrl, ctrl), std::nullopt);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::PassThrough, ctrl), std::nullopt);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), CommandId::Open);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), CommandId::Open);
}

}  // namespace
}  // namespace tarkel
