// The key editor's edits of a property named by its entry and field: a
// track shared by two records, a track a property lets go of, the value a
// property has at a frame, and each step taken back and done again.

#include "edit/animation/property_tracks.h"

#include <gtest/gtest.h>

#include "anim/anim_fixtures.h"
#include "edit/nodes/node_kinds.h"

namespace tarkel {
namespace {

using test::AddTrack;

const ModelEntryId kFirst{ModelEntryKind::Bone, 0, -1};
const ModelEntryId kSecond{ModelEntryKind::Bone, 1, -1};
const ModelEntryId kRibbon{ModelEntryKind::RibbonEmitter, 0, -1};

// Two bones sharing one rotation track; a ribbon whose alpha is static.
Model Fixture() {
  Model model;
  const int32_t shared = AddTrack(model, kLinear, 4, {{0, {0, 0, 0, 1}}, {100, {0, 0, 1, 0}}});
  for (int i = 0; i < 2; ++i) {
    TBone bone;
    bone.Node.Name = i == 0 ? "First" : "Second";
    bone.Node.ObjectId = i;
    bone.Node.RotationTrack = shared;
    model.Bones.push_back(bone);
    model.PivotPoints.push_back({});
  }
  TRibbonEmitter ribbon;
  ribbon.Node.Name = "Trail";
  ribbon.Node.ObjectId = 2;
  ribbon.Alpha = 0.5f;
  model.RibbonEmitters.push_back(ribbon);
  model.PivotPoints.push_back({});
  return model;
}

// Takes the step back and checks the model is `before`, then does it again
// and checks it is `after`.
void ExpectUndoAndRedo(UndoStep step, Model& model, const Model& before) {
  const Model after = model;
  int32_t geoset = 0;
  VertexSelection selection;
  std::optional<NodeRef> node;
  SwapWithLive(step, {model, geoset, selection, node});
  EXPECT_EQ(model, before);
  SwapWithLive(step, {model, geoset, selection, node});
  EXPECT_EQ(model, after);
}

TEST(PropertyTracks, ASharedTrackIsEditedForBothRecordsAndKeepsItsKeysWhileOneStillUsesIt) {
  Model model = Fixture();
  TrackEditResult moved = MovePropertyKey(model, kFirst, PropertyField::Rotation, 100, 50);
  ASSERT_TRUE(moved.Step.has_value());
  EXPECT_EQ(model.Controllers[0].Frame(1), 50);  // the second bone's too

  Model before = model;
  TrackEditResult first = MakePropertyStatic(model, kFirst, PropertyField::Rotation, {});
  ASSERT_TRUE(first.Step.has_value());
  EXPECT_EQ(model.Bones[0].Node.RotationTrack, -1);
  EXPECT_EQ(model.Controllers[0].KeyCount(), 2u);
  ExpectUndoAndRedo(std::move(*first.Step), model, before);

  before = model;
  TrackEditResult second = MakePropertyStatic(model, kSecond, PropertyField::Rotation, {});
  ASSERT_TRUE(second.Step.has_value());
  // No record uses the track now: its keys go with it.
  EXPECT_EQ(model.Controllers[0].KeyCount(), 0u);
  ExpectUndoAndRedo(std::move(*second.Step), model, before);
}

TEST(PropertyTracks, AValueOrTrackPropertyFlipsBetweenItsValueAndATrackOfIt) {
  Model model = Fixture();
  const Model before = model;
  TrackEditResult animated = MakePropertyAnimated(model, kRibbon, PropertyField::Alpha, 30);
  ASSERT_TRUE(animated.Step.has_value());
  const TRibbonEmitter& ribbon = model.RibbonEmitters[0];
  ASSERT_FALSE(ribbon.AlphaStatic);
  const TController& track = model.Controllers.at(static_cast<std::size_t>(ribbon.Alpha));
  EXPECT_EQ(track.InterpType(), kLinear);
  EXPECT_EQ(track.Key(0), (TControllerKey{30, {0.5f}, {}, {}}));
  ExpectUndoAndRedo(std::move(*animated.Step), model, before);

  const Model animatedModel = model;
  const float value[] = {0.25f};
  TrackEditResult made = MakePropertyStatic(model, kRibbon, PropertyField::Alpha, value);
  ASSERT_TRUE(made.Step.has_value());
  EXPECT_TRUE(model.RibbonEmitters[0].AlphaStatic);
  EXPECT_EQ(model.RibbonEmitters[0].Alpha, 0.25f);
  ExpectUndoAndRedo(std::move(*made.Step), model, animatedModel);
}

TEST(PropertyTracks, RefusalsOfPropertiesChangeNothing) {
  struct Case {
    const char* Name;
    ModelEntryId Entry;
    PropertyField Field;
    std::vector<float> Value;
    TrackRefusal Refusal;
  };
  const Case cases[] = {
      {"a texture slot takes whole numbers",
       kRibbon,
       PropertyField::TextureSlot,
       {1.5f},
       TrackRefusal::NotWhole},
      {"a static alpha is made static",
       kRibbon,
       PropertyField::Alpha,
       {1},
       TrackRefusal::AlreadyStatic},
      {"a name is no animated property",
       kFirst,
       PropertyField::Name,
       {},
       TrackRefusal::NotAnimatable},
      {"a bone of no model",
       {ModelEntryKind::Bone, 5, -1},
       PropertyField::Rotation,
       {},
       TrackRefusal::NotAnimatable},
      {"a rotation has no static value",
       kFirst,
       PropertyField::Rotation,
       {1},
       TrackRefusal::NoStaticValue},
  };
  for (const Case& c : cases) {
    Model model = Fixture();
    if (c.Field == PropertyField::TextureSlot) {
      ASSERT_FALSE(MakePropertyAnimated(model, c.Entry, c.Field, 0).Refusal);
    }
    const Model before = model;
    const TrackEditResult result = MakePropertyStatic(model, c.Entry, c.Field, c.Value);
    EXPECT_EQ(result.Refusal, c.Refusal) << c.Name;
    EXPECT_FALSE(result.Step.has_value()) << c.Name;
    EXPECT_EQ(model, before) << c.Name;
  }
}

TEST(PropertyTracks, TheValueAtAFrameIsTheTracksOrTheStaticOneOrTheOneWithoutATrack) {
  const Model model = Fixture();
  const AnimationInterval whole = kWholeTimeline;
  const TrackValue halfway = PropertyValueAt(model, kFirst, PropertyField::Rotation, 50, whole);
  EXPECT_NEAR(halfway[2], halfway[3], 1e-6f);  // halfway round the z axis
  EXPECT_EQ(PropertyValueAt(model, kRibbon, PropertyField::Alpha, 50, whole)[0], 0.5f);
  EXPECT_EQ(PropertyValueAt(model, kFirst, PropertyField::Scaling, 50, whole),
            (TrackValue{1, 1, 1, 0}));
  EXPECT_EQ(PropertyValueAt(model, kFirst, PropertyField::Visibility, 50, whole)[0], 1);
}

}  // namespace
}  // namespace tarkel
