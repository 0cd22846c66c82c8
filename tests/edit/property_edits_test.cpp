// Fields of nodes of every kind and of cameras set from text: what each
// kind of field takes (as the panel then shows it), what it refuses and why
// with the model left as it was, and the step that takes a change back.

#include "edit/model_tree/property_edits.h"

#include <gtest/gtest.h>

#include <string>

#include "edit/test_models.h"

namespace tarkel {
namespace {

template <class T>
T& AddNode(std::vector<T>& records, std::string name, int32_t id, int32_t parent) {
  T& record = records.emplace_back();
  record.Node.Name = std::move(name);
  record.Node.ObjectId = id;
  record.Node.Parent = parent;
  return record;
}

// One node of every kind and a camera; the light's ambient intensity is
// animated, the emitters show the first of two textures and materials.
Model EveryKind() {
  Model model = testing::BoxModel(1);  // its bone "Root" has id 0
  model.Textures.push_back(model.Textures[0]);
  model.Materials.push_back(model.Materials[0]);
  AddNode(model.Bones, "Arm", 1, 0);
  AddNode(model.Helpers, "Hand", 2, 1);
  TLight& light = AddNode(model.Lights, "Sun", 3, -1);
  light.Intensity = 2.5f;
  light.AmbIntensityStatic = false;
  AddNode(model.Attachments, "Hand Ref", 4, 2);
  AddNode(model.ParticleEmitters, "Dust", 5, -1);
  TParticleEmitter2& sparks = AddNode(model.ParticleEmitters2, "Sparks", 6, -1);
  sparks.Rows = sparks.Columns = 1;
  sparks.TextureID = 0;
  sparks.FilterMode = kEmitterBlend;
  TRibbonEmitter& trail = AddNode(model.RibbonEmitters, "Trail", 7, -1);
  trail.Rows = trail.Columns = 1;
  TEventObject& event = AddNode(model.EventObjects, "FPT1", 8, -1);
  event.EventFrames = {100, 250};
  TCollisionShape& shape = AddNode(model.CollisionShapes, "Hit", 9, -1);
  shape.ShapeType = kShapeSphere;
  shape.Vertices = {{0, 0, 10}};
  shape.BoundsRadius = 30;
  model.PivotPoints.resize(10);
  model.Cameras.emplace_back().Name = "Portrait";
  model.Cameras[0].FieldOfView = 0.75f;
  model.GlobalSequences = {1000};
  model.Controllers.resize(1);
  return model;
}

constexpr ModelEntryId kRoot{ModelEntryKind::Bone, 0, -1};
constexpr ModelEntryId kArm{ModelEntryKind::Bone, 1, -1};
constexpr ModelEntryId kHand{ModelEntryKind::Helper, 0, -1};
constexpr ModelEntryId kSun{ModelEntryKind::Light, 0, -1};
constexpr ModelEntryId kHandRef{ModelEntryKind::Attachment, 0, -1};
constexpr ModelEntryId kDust{ModelEntryKind::ParticleEmitter, 0, -1};
constexpr ModelEntryId kSparks{ModelEntryKind::ParticleEmitter2, 0, -1};
constexpr ModelEntryId kTrail{ModelEntryKind::RibbonEmitter, 0, -1};
constexpr ModelEntryId kEvent{ModelEntryKind::EventObject, 0, -1};
constexpr ModelEntryId kHit{ModelEntryKind::CollisionShape, 0, -1};
constexpr ModelEntryId kCamera{ModelEntryKind::Camera, 0, -1};

// The field's rows as the panel shows them: "on"/"off" for a flag, "none"
// and "animated" for those kinds, rows of one field apart by " | ".
std::string Shown(const Model& model, const ModelEntryId& id, PropertyField field) {
  std::string shown;
  for (const PropertyRow& row : EntryProperties(model, id)) {
    if (row.Field != field) continue;
    if (!shown.empty()) shown += " | ";
    switch (row.Kind) {
      case PropertyKind::Flag:
        shown += row.On ? "on" : "off";
        break;
      case PropertyKind::None:
        shown += "none";
        break;
      case PropertyKind::Animated:
        shown += "animated";
        break;
      default:
        shown += row.Text;
    }
  }
  return shown;
}

struct SetCase {
  ModelEntryId Entry;
  PropertyField Field;
  std::string_view Text;
  std::string Shown;  // the field after the edit
};

TEST(PropertyEdits, EachKindOfFieldTakesItsTextAndTheStepTakesItBack) {
  const SetCase cases[] = {
      {kArm, PropertyField::Name, "Upper Arm", "Upper Arm"},
      {kArm, PropertyField::Parent, "", "none"},
      {kArm, PropertyField::Parent, "-1", "none"},
      {kHand, PropertyField::Parent, "Root", "0"},
      {kHand, PropertyField::Parent, "0", "0"},
      {kArm, PropertyField::PivotPoint, "1 2.5 -3", "1 2.5 -3"},
      {kArm, PropertyField::PivotPoint, "{4, 5, 6}", "4 5 6"},
      {kArm, PropertyField::Billboarded, "1", "on"},
      {kArm, PropertyField::DontInheritRotation, "On", "on"},
      {kSun, PropertyField::LightType, "directional", "Directional"},
      {kSun, PropertyField::LightType, "3", "Ambient"},
      {kSun, PropertyField::Intensity, "4", "4"},
      {kSun, PropertyField::Color, "0 0.5 1", "0 0.5 1"},
      {kHandRef, PropertyField::Path, "Abilities\\Glow.mdl", "Abilities\\Glow.mdl"},
      {kHandRef, PropertyField::AttachmentId, "3", "3"},
      {kDust, PropertyField::UsesModel, "yes", "on"},
      {kDust, PropertyField::Gravity, "-9.5", "-9.5"},
      {kSparks, PropertyField::Rows, "4", "4"},
      {kSparks, PropertyField::Rows, "4.0", "4"},
      {kSparks, PropertyField::FilterMode, "AlphaKey", "AlphaKey"},
      {kSparks, PropertyField::HeadOrTail, "both", "Both"},
      {kSparks, PropertyField::Texture, "2", "2"},
      {kSparks, PropertyField::Squirt, "true", "on"},
      {kTrail, PropertyField::TextureSlot, "2", "2"},
      {kTrail, PropertyField::Material, "2", "2"},
      {kTrail, PropertyField::Alpha, "0.5", "0.5"},
      {kEvent, PropertyField::EventTrack, "10, 20 30", "10 20 30"},
      {kEvent, PropertyField::EventTrack, "", "none"},
      {kEvent, PropertyField::GlobalSequence, "1", "1"},
      {kHit, PropertyField::ShapeKind, "Box", "Box"},
      {kHit, PropertyField::ShapeVertices, "1 2 3", "1 2 3"},
      {kHit, PropertyField::BoundsRadius, "", "none"},
      {kHit, PropertyField::BoundsRadius, "12", "12"},
      {kCamera, PropertyField::Name, "Close", "Close"},
      {kCamera, PropertyField::Position, "1 2 3", "1 2 3"},
      {kCamera, PropertyField::FieldOfView, "0.5", "0.5"},
      {kCamera, PropertyField::NearClip, "8", "8"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(PropertyWord(c.Field)) + " " + std::string(c.Text));
    const Model unedited = EveryKind();
    Model model = unedited;
    PropertyEditResult result = SetProperty(model, c.Entry, c.Field, c.Text);
    EXPECT_EQ(result.Refusal, std::nullopt);
    EXPECT_EQ(Shown(model, c.Entry, c.Field), c.Shown);
    ASSERT_TRUE(result.Step.has_value());
    const Model edited = model;
    int32_t geoset = 1;
    VertexSelection selection;
    std::optional<NodeRef> node;
    SwapWithLive(*result.Step, {model, geoset, selection, node});
    EXPECT_TRUE(model == unedited);
    SwapWithLive(*result.Step, {model, geoset, selection, node});
    EXPECT_TRUE(model == edited);
  }
}

TEST(PropertyEdits, ANewShapeKindKeepsTheFirstVertexAsOftenAsTheKindTakes) {
  Model model = EveryKind();
  EXPECT_FALSE(SetProperty(model, kHit, PropertyField::ShapeKind, "Cylinder").Refusal);
  EXPECT_EQ(Shown(model, kHit, PropertyField::ShapeVertices), "0 0 10 | 0 0 10");
  EXPECT_FALSE(SetProperty(model, kHit, PropertyField::ShapeVertices, "0 0 0 1 1 1").Refusal);
  EXPECT_FALSE(SetProperty(model, kHit, PropertyField::ShapeKind, "Sphere").Refusal);
  EXPECT_EQ(Shown(model, kHit, PropertyField::ShapeVertices), "0 0 0");
}

TEST(PropertyEdits, TheValueItAlreadyHasIsNoStep) {
  const std::pair<ModelEntryId, PropertyField> same[] = {
      {kArm, PropertyField::Name},      {kArm, PropertyField::Parent},
      {kSun, PropertyField::Intensity}, {kEvent, PropertyField::EventTrack},
      {kCamera, PropertyField::Name},
  };
  for (const auto& [entry, field] : same) {
    Model model = EveryKind();
    const std::string text = Shown(model, entry, field);
    const PropertyEditResult result = SetProperty(model, entry, field, text);
    EXPECT_EQ(result.Refusal, std::nullopt) << PropertyWord(field);
    EXPECT_FALSE(result.Step.has_value()) << PropertyWord(field);
  }
}

struct RefusedCase {
  ModelEntryId Entry;
  PropertyField Field;
  std::string_view Text;
  PropertyRefusal Refusal;
};

TEST(PropertyEdits, RefusalsSayWhyAndChangeNothing) {
  const RefusedCase cases[] = {
      {{ModelEntryKind::Geoset, 0, -1}, PropertyField::Name, "x", PropertyRefusal::NoSuchEntry},
      {{ModelEntryKind::Bone, 9, -1}, PropertyField::Name, "x", PropertyRefusal::NoSuchEntry},
      {kCamera, PropertyField::Color, "1 1 1", PropertyRefusal::NoSuchField},
      {kArm, PropertyField::ObjectId, "5", PropertyRefusal::ReadOnly},
      {kArm, PropertyField::Geoset, "1", PropertyRefusal::ReadOnly},
      {kSun, PropertyField::AmbientIntensity, "1", PropertyRefusal::Animated},
      {kArm, PropertyField::Translation, "1 2 3", PropertyRefusal::TrackOnly},
      {kSun, PropertyField::Visibility, "1", PropertyRefusal::TrackOnly},
      {kSun, PropertyField::Intensity, "-1", PropertyRefusal::OutOfRange},
      {kSun, PropertyField::Intensity, "abc", PropertyRefusal::NotANumber},
      {kSun, PropertyField::Intensity, "1e5", PropertyRefusal::NotANumber},
      {kSun, PropertyField::Intensity, "", PropertyRefusal::NotANumber},
      {kSun, PropertyField::Color, "2 0 0", PropertyRefusal::OutOfRange},
      {kSparks, PropertyField::Rows, "0", PropertyRefusal::OutOfRange},
      {kSparks, PropertyField::Rows, "2.5", PropertyRefusal::NotWhole},
      {kSparks, PropertyField::Rows, "99999999999", PropertyRefusal::OutOfRange},
      {kArm, PropertyField::PivotPoint, "1 2", PropertyRefusal::WrongCount},
      {kArm, PropertyField::PivotPoint, "1 2 3 4", PropertyRefusal::WrongCount},
      {kArm, PropertyField::PivotPoint, "1 x 3", PropertyRefusal::NotANumber},
      {kArm, PropertyField::Billboarded, "maybe", PropertyRefusal::NotAFlag},
      {kSun, PropertyField::LightType, "Spot", PropertyRefusal::UnknownChoice},
      {kSun, PropertyField::LightType, "0", PropertyRefusal::UnknownChoice},
      {kSparks, PropertyField::Texture, "3", PropertyRefusal::NoSuchItem},
      {kSparks, PropertyField::Texture, "", PropertyRefusal::NoSuchItem},
      {kEvent, PropertyField::GlobalSequence, "0", PropertyRefusal::NoSuchItem},
      {kEvent, PropertyField::EventTrack, "20 10", PropertyRefusal::NotIncreasing},
      {kEvent, PropertyField::EventTrack, "10 10", PropertyRefusal::NotIncreasing},
      {kEvent, PropertyField::EventTrack, "-1", PropertyRefusal::NotIncreasing},
      {kArm, PropertyField::Name, "", PropertyRefusal::EmptyName},
      {kArm, PropertyField::Name, "Root", PropertyRefusal::NameTaken},
      {kArm, PropertyField::Parent, "Nobody", PropertyRefusal::NoSuchParent},
      {kArm, PropertyField::Parent, "99", PropertyRefusal::NoSuchParent},
      {kRoot, PropertyField::Parent, "Hand", PropertyRefusal::ParentCycle},
      {kRoot, PropertyField::Parent, "Root", PropertyRefusal::ParentCycle},
      {kHit, PropertyField::ShapeVertices, "1 2 3 4 5 6", PropertyRefusal::WrongCount},
      {kHit, PropertyField::BoundsRadius, "-2", PropertyRefusal::OutOfRange},
      {kCamera, PropertyField::FieldOfView, "0", PropertyRefusal::OutOfRange},
      {kCamera, PropertyField::Rotation, "0", PropertyRefusal::TrackOnly},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(std::string(PropertyWord(c.Field)) + " " + std::string(c.Text));
    const Model unedited = EveryKind();
    Model model = unedited;
    const PropertyEditResult result = SetProperty(model, c.Entry, c.Field, c.Text);
    EXPECT_EQ(result.Refusal, c.Refusal);
    EXPECT_FALSE(result.Step.has_value());
    EXPECT_TRUE(model == unedited);
  }
}

TEST(PropertySlots, EveryFieldHasItsOwnWordAndIsFoundByIt) {
  for (int i = 0; i <= static_cast<int>(PropertyField::FarClip); ++i) {
    const auto field = static_cast<PropertyField>(i);
    const std::string_view word = PropertyWord(field);
    EXPECT_FALSE(word.empty()) << i;
    EXPECT_EQ(PropertyFieldOfWord(word), field) << word;
  }
  EXPECT_EQ(PropertyFieldOfWord("Name"), std::nullopt);
}

TEST(PropertySlots, EntriesByNameNodesBeforeCamerasAndNodeEntriesBothWays) {
  Model model = EveryKind();
  AddNode(model.Bones, "Portrait", 10, -1);
  model.PivotPoints.resize(11);
  EXPECT_EQ(EntryNamed(model, "Portrait"), (ModelEntryId{ModelEntryKind::Bone, 2, -1}));
  model.Bones.pop_back();
  EXPECT_EQ(EntryNamed(model, "Portrait"), kCamera);
  EXPECT_EQ(EntryNamed(model, "Nobody"), std::nullopt);
  for (const ModelEntryId& entry :
       {kArm, kHand, kSun, kHandRef, kDust, kSparks, kTrail, kEvent, kHit}) {
    const std::optional<NodeHandle> node = EntryNode(entry);
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(NodeEntry(*node), entry);
  }
  EXPECT_EQ(EntryNode(kCamera), std::nullopt);
}

}  // namespace
}  // namespace tarkel
