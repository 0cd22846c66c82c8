#include "edit/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "edit/test_models.h"

namespace tarkel {
namespace {

namespace fs = std::filesystem;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tarkel_editor_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Boxes(int geosets, const std::string& name = "boxes.mdl") {
    return testing::WriteModel(testing::BoxModel(geosets), Path(name));
  }

  fs::path dir_;
};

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
  bool released = false;
  const OpenOutcome outcome = editor.Open(path, [&](Model&) { released = true; });
  ASSERT_TRUE(outcome.Opened);
  EXPECT_FALSE(outcome.Error);
  EXPECT_FALSE(released) << "nothing to release before the first model";
  EXPECT_TRUE(editor.HasModel());
  EXPECT_EQ(editor.CurrentGeoset(), 1);
  EXPECT_EQ(editor.ModelPath(), path);
  EXPECT_FALSE(editor.ModelModified());
  EXPECT_EQ(editor.Camera(), DefaultCamera);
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
  editor.Selection().SelectedVertices = {1, 2};
  editor.SetViewTool(ViewTool::Rotate);
  editor.MarkModified();
  editor.MutableModel().Geosets[0].Derived.DisplayList = 7;

  int releasedList = 0;
  const OpenOutcome outcome = editor.Open(
      Boxes(2, "b.mdl"), [&](Model& old) { releasedList = old.Geosets[0].Derived.DisplayList; });
  ASSERT_TRUE(outcome.Opened);
  EXPECT_EQ(releasedList, 7);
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

  std::ofstream(Path("damaged.mdl")) << "Version { FormatVersion 800, }\nGeoset {\n\tVertices 3 {";
  std::ofstream(Path("damaged.mdx")) << "MDLXVERS";
  for (const char* name : {"damaged.mdl", "damaged.mdx", "missing.mdl"}) {
    bool released = false;
    const OpenOutcome outcome = editor.Open(Path(name), [&](Model&) { released = true; });
    EXPECT_FALSE(outcome.Opened) << name;
    ASSERT_TRUE(outcome.Error.has_value()) << name;
    EXPECT_NE(outcome.Error->File.find(name), std::string::npos) << name;
    EXPECT_FALSE(released) << name;
    EXPECT_EQ(editor.GetModel(), before) << name;
    EXPECT_EQ(editor.ModelPath(), good) << name;
  }
}

TEST_F(EditorTest, AModelWithoutGeosetsIsNotOpened) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  const std::string empty = testing::WriteModel(testing::BoxModel(0), Path("empty.mdl"));
  ASSERT_FALSE(empty.empty());
  const OpenOutcome outcome = editor.Open(empty);
  EXPECT_FALSE(outcome.Opened);
  EXPECT_FALSE(outcome.Error);
  EXPECT_EQ(editor.GetModel().Geosets.size(), 1u);
}

TEST_F(EditorTest, SaveAsMdxThenReopenGivesTheSameModel) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(2)).Opened);
  const Model opened = editor.GetModel();
  editor.MarkModified();
  const std::string mdx = Path("copy.MDX");
  ASSERT_FALSE(editor.SaveAs(mdx).has_value());
  EXPECT_EQ(editor.ModelPath(), mdx);
  EXPECT_FALSE(editor.ModelModified());

  std::ifstream written(mdx, std::ios::binary);
  char magic[4] = {};
  written.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "MDLX") << "an upper-case extension still writes MDX";

  Editor reopened;
  ASSERT_TRUE(reopened.Open(mdx).Opened);
  EXPECT_EQ(reopened.GetModel().Geosets, opened.Geosets);
  EXPECT_EQ(reopened.GetModel().Textures, opened.Textures);
  ASSERT_EQ(reopened.GetModel().Bones.size(), 1u);
  EXPECT_EQ(reopened.GetModel().Bones[0].Name, "Root");
  EXPECT_EQ(reopened.GetModel().Materials, opened.Materials);
}

TEST_F(EditorTest, AFailedSaveKeepsTheModifiedFlagAndReportsTheReason) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  editor.MarkModified();
  const std::optional<FormatError> error = editor.SaveAs(Path("no/such/folder/x.mdl"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Kind, FormatErrorKind::CannotWrite);
  EXPECT_FALSE(error->Detail.empty());
  EXPECT_TRUE(editor.ModelModified());
}

TEST(ModelPathAfterOpening, ImportsAreSavedAsMdxBesideTheSource) {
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
  const Case cases[] = {{"2", 2},  {"3", 3}, {"2.4", 2}, {"2.5", 2}, {"0", 1},
                        {"-1", 1}, {"4", 1}, {"", 1},    {"two", 1}, {"1e1", 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(editor.SwitchGeoset("1"));
    editor.Selection().SelectedVertices = {0};
    editor.Selection().HiddenVertices = {1};
    const bool switched = editor.SwitchGeoset(c.Text);
    EXPECT_EQ(editor.CurrentGeoset(), c.Current) << c.Text;
    EXPECT_EQ(switched, editor.Selection().SelectedVertices.empty()) << c.Text;
    EXPECT_EQ(switched, editor.Selection().HiddenVertices.empty()) << c.Text;
  }
}

TEST_F(EditorTest, ShowGeosetsSetsTheFlagAndEachGeosetsVisibility) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(3)).Opened);
  editor.ShowGeosets(true, {true, false});
  EXPECT_TRUE(editor.View().ShowOtherGeosets);
  const auto& geosets = editor.GetModel().Geosets;
  EXPECT_TRUE(geosets[0].Derived.GeosetVisible);
  EXPECT_FALSE(geosets[1].Derived.GeosetVisible);
  EXPECT_TRUE(geosets[2].Derived.GeosetVisible);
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
  const Case cases[] = {{0, false, false, false, false, false},
                        {1, true, true, false, false, false},
                        {2, true, false, true, false, false},
                        {3, true, false, true, true, true},
                        {4, true, false, true, true, false}};
  for (const Case& c : cases) {
    editor.Selection().SelectedVertices.clear();
    for (int v = 0; v < c.Selected; ++v) editor.Selection().SelectedVertices.push_back(v);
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
  editor.Selection().HiddenVertices = {5};
  EXPECT_TRUE(editor.CommandStates().ShowAll);
  EXPECT_EQ(editor.CommandStates().HiddenCount, 1);
}

TEST_F(EditorTest, CameraCommandsActOnTheEditorsCamera) {
  Editor editor;
  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  editor.ApplyPreset(ViewPreset::Front);
  EXPECT_EQ(editor.Camera(), (ViewCamera{270, 0, 90, 0, 0, 0.99f}));
  editor.SetViewTool(ViewTool::Rotate);
  EXPECT_EQ(editor.CameraFieldValue(CameraField::Z), 90);
  EXPECT_TRUE(editor.EnterCameraField(CameraField::Y, "30"));
  EXPECT_FALSE(editor.EnterCameraField(CameraField::Zoom, "1"));
  editor.MousePress(MouseButton::Left, 100, 100, false);
  EXPECT_EQ(editor.MouseMove(110, 95), CameraChange::Rotated);
  editor.MouseRelease(MouseButton::Left);
  EXPECT_EQ(editor.Camera(), (ViewCamera{275, 30, 80, 0, 0, 0.99f}));
  editor.Wheel(true);
  EXPECT_FLOAT_EQ(editor.Camera().Zoom, 0.99f * 1.2f);
  editor.ApplyPreset(ViewPreset::Reset);
  EXPECT_EQ(editor.Camera(), DefaultCamera);
}

TEST_F(EditorTest, AHeldKeyActsOnceAndDisabledCommandsDoNothing) {
  Editor editor;
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers none{};
  // Before a model: only opening works.
  EXPECT_EQ(editor.KeyDown(ShortcutKey::S, ctrl), KeyCommand::None);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::F3, none), KeyCommand::None);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), KeyCommand::Open);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), KeyCommand::None) << "held: latched";
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), KeyCommand::Open);
  editor.KeyUp();

  ASSERT_TRUE(editor.Open(Boxes(1)).Opened);
  struct Case {
    ShortcutKey Key;
    KeyModifiers Modifiers;
    KeyCommand Command;
  };
  const Case cases[] = {
      {ShortcutKey::S, ctrl, KeyCommand::Save},
      {ShortcutKey::S, none, KeyCommand::SurfaceView},
      {ShortcutKey::S, {false, true, false}, KeyCommand::SurfaceView},
      {ShortcutKey::S, {true, true, false}, KeyCommand::SurfaceView},
      {ShortcutKey::F, ctrl, KeyCommand::TexturedView},
      {ShortcutKey::F1, none, KeyCommand::VertexEditor},
      {ShortcutKey::F3, none, KeyCommand::AnimationEditor},
      {ShortcutKey::F2, none, KeyCommand::None},  // nothing selected
      {ShortcutKey::Z, ctrl, KeyCommand::None},   // nothing to undo
      {ShortcutKey::C, ctrl, KeyCommand::None},   // nothing selected
      {ShortcutKey::A, ctrl, KeyCommand::SelectAll},
      {ShortcutKey::A, {true, false, true}, KeyCommand::None},
      {ShortcutKey::O, none, KeyCommand::None},
      {ShortcutKey::PassThrough, ctrl, KeyCommand::None},
      {ShortcutKey::Other, ctrl, KeyCommand::None},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(editor.KeyDown(cases[i].Key, cases[i].Modifiers), cases[i].Command) << "case " << i;
    editor.KeyUp();
  }
}

TEST_F(EditorTest, CtrlHeldDownDoesNotLatchAndPassThroughKeysNeverDo) {
  Editor editor;
  const KeyModifiers ctrl{true, false, false};
  EXPECT_EQ(editor.KeyDown(ShortcutKey::Ctrl, ctrl), KeyCommand::None);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::PassThrough, ctrl), KeyCommand::None);
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), KeyCommand::Open);
  editor.KeyUp();
  EXPECT_EQ(editor.KeyDown(ShortcutKey::O, ctrl), KeyCommand::Open);
}

}  // namespace
}  // namespace tarkel
