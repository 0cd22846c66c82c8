// tarkel-cli edit's key and track commands on the bundled sample with a
// light, a camera and a global sequence added: each command undone saves
// the bytes of the model before it and redone those of the edit, and
// refusals say why and leave no trace.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "cli/refused_commands.h"
#include "cli/tool_process.h"
#include "formats/model_files.h"
#include "temp_folder.h"

namespace tarkel::cli {
namespace {

using testing::ReadFile;

// Each test starts from keys.mdx, which SetUp writes into the test's own folder. Every command
// below names the nodes, the light and the camera that SetUp puts there.
class EditKeyCommandsTest : public testing::TempFolderTest {
 protected:
  // SetUp adds the pieces the commands name: one global sequence, the light "Lamp" and the camera
  // "View". The ASSERTs stop the test before any command runs if the sample cannot be read or
  // keys.mdx cannot be written.
  void SetUp() override {
    testing::TempFolderTest::SetUp();
    Expected<LoadedModel> read = ReadModelFile(std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl");
    ASSERT_TRUE(read.has_value());
    Model& model = read->Value;
    // With exactly one global sequence, track-globalseq takes 1 and refuses 2 ("the model has 1
    // global sequence") and 0.
    model.GlobalSequences.push_back(600);
    // A light whose intensity is static and whose colour is animated.
    TLight lamp;
    lamp.Node.Name = "Lamp";
    // The object id is the index the light's pivot takes when it is pushed after the light. Both
    // are read from PivotPoints.size() before that push, so the id and the pivot stay in step.
    lamp.Node.ObjectId = static_cast<int32_t>(model.PivotPoints.size());
    lamp.LightType = kLightOmnidirectional;
    // The static intensity of 2 is the value the new track's only key takes in
    // ANewTrackTakesTheStaticValueAtTheCurrentFrame.
    lamp.Intensity = 2;
    // The colour track is linear with values of 3 numbers. Its keys stand at frames 0 and 100, and
    // key-move Lamp color 100 -20 moves the second one.
    TController colour(kLinear, 3);
    colour.AppendKey({0, {1, 0, 0}, {}, {}});
    colour.AppendKey({100, {0, 1, 0}, {}, {}});
    model.Controllers.push_back(colour);
    // While ColorStatic is false, the colour field's x holds the index of the track in
    // model.Controllers, stored as a float. The track was just pushed, so that index is size() -
    // 1.
    lamp.Color.x = static_cast<float>(model.Controllers.size() - 1);
    lamp.ColorStatic = false;
    model.Lights.push_back(lamp);
    model.PivotPoints.push_back({0, 0, 50});
    // The camera gets no tracks of its own. This lets "track-animated View target-translation"
    // give it one, and lets key-set on "View" reach a camera as well as a node.
    TCamera camera;
    camera.Name = "View";
    camera.Position = {300, 0, 100};
    camera.FieldOfView = 0.8f;
    camera.FarClip = 1000;
    camera.NearClip = 8;
    model.Cameras.push_back(camera);
    // model_ is the path every test opens. SavedAfter and ExpectRefusedWithoutTrace read it fresh
    // each time, so no case sees another case's edits.
    model_ = Path("keys.mdx");
    ASSERT_EQ(WriteModelFile(model, model_), std::nullopt);
  }

  // The model after `lines`, saved as MDX.
  std::string Saved(const std::vector<std::string_view>& lines, const std::string& name) {
    return testing::SavedAfter(model_, lines, Path(name + ".mdx"));
  }

  std::string model_;
};

// In each entry, only the last line is checked. The lines before it only build the state that line
// edits, and undo and redo are expected to apply to the last line alone.
TEST_F(EditKeyCommandsTest, UndoSavesTheUneditedBytesRedoTheEditedOnes) {
  // The model saved with no commands is the reference for the entries that have no preparing
  // lines.
  const std::string unedited = Saved({}, "unedited");
  ASSERT_FALSE(unedited.empty());
  const std::vector<std::vector<std::string_view>> edits = {
      {"key-set Head rotation 700 0 0 2 0"},
      {"key-set Head rotation 900 0 0 0 1"},
      {"key-set Head translation 100 1 2 3"},
      {"key-set Lamp intensity 50 4"},
      {"key-set Lamp color 50 0 0 1"},
      {"key-set View rotation 10 0.5"},
      {"track-interp Root translation hermite",
       "key-set Root translation 1000 0 0 5 --in 0 0 1 --out 0 0 9"},
      {"key-delete Head rotation 0 2000"},
      {"key-move Head rotation 1400 1500"},
      {"key-move Lamp color 100 -20"},
      {"track-interp Head rotation bezier"},
      {"track-interp Lamp color none"},
      {"track-static Head rotation"},
      {"track-static Lamp color 0.5 0.5 1"},
      {"track-animated Lamp intensity"},
      {"module animation", "frame 300", "track-animated Head translation"},
      {"track-animated View target-translation"},
      {"track-globalseq Head rotation 1"},
      {"track-globalseq Head rotation 1", "track-globalseq Head rotation none"},
  };
  for (const std::vector<std::string_view>& edit : edits) {
    SCOPED_TRACE(edit.back());
    // The lines before the last make the state the last one edits.
    std::vector<std::string_view> lines(edit.begin(), edit.end() - 1);
    // When there are preparing lines, "before" is their own save. For example, the entry ending in
    // "track-globalseq Head rotation none" compares against the model with rotation already on
    // global sequence 1.
    const std::string before = lines.empty() ? unedited : Saved(lines, "before");
    lines.push_back(edit.back());
    const std::string edited = Saved(lines, "edited");
    // The edit has to change the bytes. Otherwise the undo check below would pass even if undo did
    // nothing.
    EXPECT_FALSE(edited == before);
    lines.push_back("undo");
    EXPECT_TRUE(Saved(lines, "undone") == before);
    lines.push_back("redo");
    EXPECT_TRUE(Saved(lines, "redone") == edited);
  }
}

// Every case's preparing lines are empty, so each refused command meets the model exactly as SetUp
// wrote it. The key-delete messages show Head's rotation keys are at 0, 700, 1400 and 2000:
// deleting all four is refused, and 701 has no key.
TEST_F(EditKeyCommandsTest, RefusedKeyCommandsSayWhyAndLeaveNoTrace) {
  const std::vector<testing::RefusedCommand> cases = {
      {{}, "key-set Nobody rotation 0 0 0 0 1", "key-set: no node or camera is named \"Nobody\""},
      {{}, "key-set Head colour 0 1", "key-set: \"Head\" has no property \"colour\""},
      {{}, "key-set Head name 0 1", "key-set: name of \"Head\" is not animated by keys"},
      {{},
       "key-set Head rotation 0 1 2 3",
       "key-set: a value of rotation of \"Head\" is 4 numbers (a quaternion x y z w)"},
      {{},
       "key-set Head translation 0 1",
       "key-set: a value of translation of \"Head\" is 3 numbers"},
      {{},
       "key-set Head rotation 0 0 0 0 0",
       "key-set: a rotation of length 0 has no direction; give a quaternion x y z w"},
      {{},
       "key-set Head rotation 0 0 0 0 1 --in 0 0 0 1 --out 0 0 0 1",
       "key-set: only hermite and bezier tracks take --in and --out; track-interp changes the "
       "track of rotation of \"Head\""},
      {{},
       "key-set Head rotation 0 0 0 0 1 --in 0 0 0 1",
       "key-set: expected --in V... --out V... after the value, both or neither"},
      {{},
       "key-set Head rotation 0",
       "key-set: expected at least 4 arguments (NAME PROPERTY FRAME VALUE... [--in V... --out "
       "V...]), got 3"},
      {{}, "key-set Head rotation x 0 0 0 1", "key-set: expected a whole number, got \"x\""},
      {{},
       "key-delete Head rotation 700 701",
       "key-delete: rotation of \"Head\" has no key at frame 701"},
      {{},
       "key-delete Head rotation 0 700 1400 2000",
       "key-delete: a track keeps at least one key; track-static makes rotation of \"Head\" "
       "static"},
      {{},
       "key-delete Head translation 0",
       "key-delete: translation of \"Head\" has no track; key-set or track-animated gives it "
       "one"},
      {{},
       "key-move Head rotation 0 700",
       "key-move: a key of rotation of \"Head\" already stands at frame 700"},
      {{}, "key-move Head rotation 1 2", "key-move: rotation of \"Head\" has no key at frame 1"},
      {{},
       "track-interp Head rotation cubic",
       "track-interp: expected one of linear, hermite, bezier, none; got \"cubic\""},
      {{},
       "track-static Head rotation 0 0 0 1",
       "track-static: rotation of \"Head\" has no static value: without a track it has none; "
       "give no value"},
      {{},
       "track-static Head translation",
       "track-static: translation of \"Head\" has no track "
       "already"},
      {{}, "track-static Lamp color 1", "track-static: a value of color of \"Lamp\" is 3 numbers"},
      {{},
       "track-static Lamp color 1 2 0",
       "track-static: the value is outside what color of \"Lamp\" takes"},
      {{},
       "track-animated Head rotation",
       "track-animated: rotation of \"Head\" has a track "
       "already"},
      {{},
       "track-globalseq Head rotation 2",
       "track-globalseq: the model has 1 global sequence, no global sequence 2"},
      {{},
       "track-globalseq Head rotation 0",
       "track-globalseq: expected none or a global sequence number from 1; got \"0\""},
  };
  Editor editor;
  testing::ExpectRefusedWithoutTrace(editor, model_, cases);
}

TEST_F(EditKeyCommandsTest, ANewTrackTakesTheStaticValueAtTheCurrentFrame) {
  Editor editor;
  ASSERT_TRUE(editor.Open(model_).Opened);
  // Going to frame 250 in the animation module sets the frame that the new track's first key
  // takes.
  const std::vector<std::string_view> lines = {"module animation", "frame 250",
                                               "track-animated Lamp intensity"};
  testing::RunSucceeding(editor, lines);
  const TLight& lamp = editor.GetModel().Lights[0];
  ASSERT_FALSE(lamp.IntensityStatic);
  // With IntensityStatic false, Intensity holds the track's index in Controllers. std::lround
  // turns that float to the nearest whole number, so a stored 4.9999 still finds track 4 + 1 = 5
  // rather than 4.
  const TController& track =
      editor.GetModel().Controllers[static_cast<std::size_t>(std::lround(lamp.Intensity))];
  ASSERT_EQ(track.KeyCount(), 1u);
  // The new track has one key, at frame 250, with value {2}, which is the old static intensity.
  // The tangents are left empty.
  EXPECT_EQ(track.Key(0), (TControllerKey{250, {2}, {}, {}}));
}

}  // namespace
}  // namespace tarkel::cli
