// tarkel-cli edit's node-set on the bundled sample with nodes of the other
// kinds and a camera added: each field set, undone, saves the bytes of the
// model before it and redone those of the edit; refusals name the field and
// why, and leave no trace.

#include <gtest/gtest.h>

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

// AddNode appends a default record, names it, and sets its object id to the index its pivot point
// is about to take before pushing that pivot. It returns a reference into records, which stays
// valid only until that vector grows again.
template <class T>
T& AddNode(Model& model, std::vector<T>& records, std::string name) {
  T& record = records.emplace_back();
  record.Node.Name = std::move(name);
  record.Node.ObjectId = static_cast<int32_t>(model.PivotPoints.size());
  model.PivotPoints.push_back({0, 0, 50});
  return record;
}

class EditPropertyCommandsTest : public testing::TempFolderTest {
 protected:
  // SetUp gives each command a target of the kind it needs: a light with an animated colour, an
  // attachment, an event object, a collision sphere and a camera. It then writes them all to
  // fields.mdx.
  void SetUp() override {
    testing::TempFolderTest::SetUp();
    Expected<LoadedModel> read = ReadModelFile(std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl");
    ASSERT_TRUE(read.has_value());
    Model& model = read->Value;
    // A light whose colour is animated.
    TLight& lamp = AddNode(model, model.Lights, "Lamp");
    lamp.LightType = kLightOmnidirectional;
    lamp.Intensity = 2;
    TController colour(kLinear, 3);
    colour.AppendKey({0, {1, 0, 0}, {}, {}});
    model.Controllers.push_back(colour);
    // While ColorStatic is false, Color.x holds the index of the colour track in Controllers. This
    // is why "node-set Lamp color" is refused as animated.
    lamp.Color.x = static_cast<float>(model.Controllers.size() - 1);
    lamp.ColorStatic = false;
    AddNode(model, model.Attachments, "Ref");
    // The event has a single frame, 100. Setting "10 20" changes it, and "20 10" is refused as not
    // in increasing order.
    AddNode(model, model.EventObjects, "FPT1").EventFrames = {100};
    TCollisionShape& hit = AddNode(model, model.CollisionShapes, "Hit");
    hit.ShapeType = kShapeSphere;
    // A sphere with one vertex of three numbers. This is why six numbers for vertices are refused
    // with "takes 3 numbers".
    hit.Vertices = {{0, 0, 40}};
    hit.BoundsRadius = 30;
    // The camera has no Node and gets no pivot point. node-set still reaches it by name, as
    // "View".
    TCamera& camera = model.Cameras.emplace_back();
    camera.Name = "View";
    camera.Position = {300, 0, 100};
    camera.FieldOfView = 0.8f;
    camera.FarClip = 1000;
    camera.NearClip = 8;
    model_ = Path("fields.mdx");
    ASSERT_EQ(WriteModelFile(model, model_), std::nullopt);
  }

  // The model after `lines`, saved as MDX.
  std::string Saved(const std::vector<std::string_view>& lines, const std::string& name) {
    return testing::SavedAfter(model_, lines, Path(name + ".mdx"));
  }

  std::string model_;
};

TEST_F(EditPropertyCommandsTest, UndoSavesTheUneditedBytesRedoTheEditedOnes) {
  const std::string unedited = Saved({}, "unedited");
  ASSERT_FALSE(unedited.empty());
  // Each line is run on its own against fields.mdx and compared with the unedited save. Setting
  // the parent of "Banner Mount" both to none and to "Arm Left" shows that both kinds of parent
  // change are undone exactly.
  const std::string_view edits[] = {
      "node-set Head name Skull",
      R"(node-set "Banner Mount" parent none)",
      R"(node-set "Banner Mount" parent "Arm Left")",
      R"(node-set Head pivot "1 2 3")",
      "node-set Head billboarded on",
      "node-set Head dont-inherit-rotation on",
      "node-set Lamp intensity 4",
      "node-set Lamp light-type Ambient",
      R"(node-set Ref path "Abilities\Glow.mdl")",
      "node-set Ref attachment-id 2",
      R"(node-set FPT1 event-track "10 20")",
      "node-set Hit shape Box",
      "node-set Hit radius 20",
      R"(node-set View position "1 2 3")",
      "node-set View field-of-view 0.5",
      "node-set View name Close",
  };
  // A fresh model for each line: the edited, undone and redone saves all start from fields.mdx.
  for (const std::string_view edit : edits) {
    SCOPED_TRACE(edit);
    std::vector<std::string_view> lines = {edit};
    const std::string edited = Saved(lines, "edited");
    EXPECT_FALSE(edited == unedited);
    lines.push_back("undo");
    EXPECT_TRUE(Saved(lines, "undone") == unedited);
    lines.push_back("redo");
    EXPECT_TRUE(Saved(lines, "redone") == edited);
  }
}

TEST_F(EditPropertyCommandsTest, RefusalsNameTheFieldAndWhyAndLeaveNoTrace) {
  // The preparing lines are empty in every case. The field-of-view bound is printed with six
  // decimals, and 4 lies above it. The parent refusal also mentions object ids, so a parent may be
  // given by its id as well as by its name.
  const std::vector<testing::RefusedCommand> cases = {
      {{}, "node-set Nobody name X", "node-set: no node or camera is named \"Nobody\""},
      {{},
       "node-set Head colour 1",
       "node-set: \"Head\" has no field \"colour\"; its fields: name, object-id, parent, pivot, "
       "billboarded, billboarded-lock-x, billboarded-lock-y, billboarded-lock-z, "
       "camera-anchored, dont-inherit-translation, dont-inherit-rotation, dont-inherit-scaling, "
       "translation, rotation, scaling, geoset, geoset-anim, visibility"},
      {{}, "node-set Head object-id 3", "node-set: object-id of \"Head\" is read-only"},
      {{},
       "node-set Lamp color \"1 1 1\"",
       "node-set: color of \"Lamp\" is animated: its track gives the value; track-static makes "
       "it static"},
      {{},
       "node-set Head translation \"1 2 3\"",
       "node-set: translation of \"Head\" takes keys, not a value; key-set gives it one"},
      {{},
       "node-set Lamp intensity -1",
       "node-set: intensity of \"Lamp\" must be at least 0; got \"-1\""},
      {{},
       "node-set View field-of-view 4",
       "node-set: field-of-view of \"View\" must be from 0.01 to 3.141593; got \"4\""},
      {{},
       "node-set Lamp intensity high",
       "node-set: intensity of \"Lamp\" takes numbers; got \"high\""},
      {{},
       "node-set Ref attachment-id 1.5",
       "node-set: attachment-id of \"Ref\" takes whole numbers; got \"1.5\""},
      {{},
       "node-set Lamp light-type Spot",
       "node-set: light-type of \"Lamp\" takes one of Omnidirectional, Directional, Ambient; "
       "got \"Spot\""},
      {{},
       "node-set Head pivot \"1 2\"",
       "node-set: pivot of \"Head\" takes 3 numbers; got \"1 2\""},
      {{},
       "node-set Hit vertices \"1 2 3 4 5 6\"",
       "node-set: vertices of \"Hit\" takes 3 numbers; got \"1 2 3 4 5 6\""},
      {{},
       "node-set Head billboarded maybe",
       "node-set: billboarded of \"Head\" takes on or off; got \"maybe\""},
      {{},
       "node-set FPT1 event-track \"20 10\"",
       "node-set: event-track of \"FPT1\" takes frames from 0 in increasing order; got \"20 10\""},
      {{}, "node-set Head name Body", "node-set: a node is already named \"Body\""},
      {{}, "node-set Head name \"\"", "node-set: a node's name cannot be empty"},
      {{},
       "node-set Head parent Nobody",
       "node-set: no node is named \"Nobody\", nor has that object id"},
      {{}, "node-set Body parent Head", "node-set: \"Head\" is \"Body\" or below it"},
  };
  Editor editor;
  testing::ExpectRefusedWithoutTrace(editor, model_, cases);
}

}  // namespace
}  // namespace tarkel::cli
