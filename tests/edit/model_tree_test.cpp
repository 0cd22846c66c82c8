// The model's tree: its sections, nodes nested under their parents, damaged
// hierarchies still giving every node once, the labels' parts, and the
// properties of the records entries stand for.

#include "edit/model_tree/model_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "edit/model_tree/entry_properties.h"
#include "edit/test_models.h"

namespace tarkel {
namespace {

// Builds a node header from a name, an object id and a parent id, leaving the other fields at
// their defaults.
TNode Header(std::string name, int32_t id, int32_t parent) {
  TNode node;
  node.Name = std::move(name);
  node.ObjectId = id;
  node.Parent = parent;
  return node;
}

// Works for any record kind with a Node member, appending one record that carries that header.
template <class T>
void AddNode(std::vector<T>& records, std::string name, int32_t id, int32_t parent) {
  T record;
  record.Node = Header(std::move(name), id, parent);
  records.push_back(record);
}

// The replaceable id defaults to 0; the tests pair an empty image with id 1 to make a replaceable
// texture.
TTexture Texture(std::string image, int32_t replaceableId = 0) {
  TTexture texture;
  texture.Image = std::move(image);
  texture.ReplaceableId = replaceableId;
  return texture;
}

const ModelEntry& SectionOf(const std::vector<ModelEntry>& tree, ModelSection section) {
  // Top-level entries are indexed by the ModelSection value; at() throws if the tree is shorter,
  // which fails the test.
  return tree.at(static_cast<std::size_t>(section));
}

// The node section as indented names, one a line.
std::string Outline(const std::vector<ModelEntry>& entries) {
  std::string text;
  // Walks the tree in pre-order with two spaces per level, so each parent comes before its
  // children; std::function lets the lambda call itself.
  const std::function<void(const ModelEntry&, int)> line = [&](const ModelEntry& entry, int depth) {
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + entry.Name + '\n';
    for (const ModelEntry& child : entry.Children) line(child, depth + 1);
  };
  for (const ModelEntry& entry : entries) line(entry, 0);
  return text;
}

// Every entry under `entry`, and the deepest level of nesting.
void Count(const ModelEntry& entry, int depth, int& count, int& deepest) {
  // Callers pass 1 for top entries, so deepest counts levels, and a top-level entry alone gives 1.
  ++count;
  deepest = std::max(deepest, depth);
  for (const ModelEntry& child : entry.Children) Count(child, depth + 1, count, deepest);
}

TEST(ModelTree, ListsEverySectionInOrderWithItsEntries) {
  Model model = testing::BoxModel(2);
  model.Sequences.resize(1);
  model.Sequences[0].Name = "Stand";
  model.GlobalSequences = {500};
  model.Textures.push_back(Texture("", 1));
  model.TextureAnims.resize(1);
  model.GeosetAnims.resize(2);
  model.GeosetAnims[0].GeosetId = 1;
  model.GeosetAnims[1].GeosetId = 7;  // names no geoset
  model.Cameras.resize(1);
  model.Cameras[0].Name = "Portrait";
  AddNode(model.Lights, "Sun", 1, -1);

  const std::vector<ModelEntry> tree = BuildModelTree(model);
  // There are nine sections, each with the Section kind, its own index and -1.
  ASSERT_EQ(tree.size(), 9u);
  for (std::size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i].Id, (ModelEntryId{ModelEntryKind::Section, static_cast<int32_t>(i), -1}));
  }
  const ModelEntry& sequences = SectionOf(tree, ModelSection::Sequences);
  ASSERT_EQ(sequences.Children.size(), 1u);
  EXPECT_EQ(sequences.Children[0].Name, "Stand");
  EXPECT_EQ(SectionOf(tree, ModelSection::GlobalSequences).Children.at(0).Value, 500);
  const ModelEntry& textures = SectionOf(tree, ModelSection::Textures);
  // There are two textures, the box's own and the replaceable one, whose entry shows its
  // replaceable id 1 as its value.
  EXPECT_EQ(textures.Number, 2);
  EXPECT_EQ(textures.Children.at(0).Name, "Textures\\Box.blp");
  EXPECT_EQ(textures.Children.at(1).Value, 1);
  const ModelEntry& materials = SectionOf(tree, ModelSection::Materials);
  ASSERT_EQ(materials.Children.size(), 1u);
  ASSERT_EQ(materials.Children[0].Children.size(), 1u);
  EXPECT_EQ(materials.Children[0].Children[0].Id, (ModelEntryId{ModelEntryKind::Layer, 0, 0}));
  EXPECT_EQ(SectionOf(tree, ModelSection::TextureAnims).Number, 1);
  const ModelEntry& anims = SectionOf(tree, ModelSection::GeosetAnims);
  // Geoset id 1 is shown as 2, and id 7, which names no geoset, is shown as 0.
  EXPECT_EQ(anims.Children.at(0).Value, 2);
  EXPECT_EQ(anims.Children.at(1).Value, 0);
  const ModelEntry& nodes = SectionOf(tree, ModelSection::Nodes);
  EXPECT_EQ(nodes.Number, 2);
  // Root comes from the box model and Sun is the light added above; both stand at the top level.
  EXPECT_EQ(Outline(nodes.Children), "Root\nSun\n");
  EXPECT_EQ(SectionOf(tree, ModelSection::Cameras).Children.at(0).Name, "Portrait");
}

TEST(ModelTree, GeosetsAreNamedByTheFileOfTheirMaterialsFirstTexture) {
  // Geoset 0 keeps material 0, while geosets 1 to 4 get a plain texture first, a replaceable one,
  // no layers at all, and no material.
  Model model = testing::BoxModel(5);
  model.Textures[0].Image = "Units\\Human\\Footman\\Footman.blp";
  model.Textures.push_back(Texture("Plain.blp"));
  model.Textures.push_back(Texture("", 1));
  TMaterial second;
  second.Layers.resize(2);
  second.Layers[0].TextureID = 1;
  second.Layers[1].TextureID = 0;
  model.Materials.push_back(second);
  TMaterial replaceable;
  replaceable.Layers.resize(1);
  replaceable.Layers[0].TextureID = 2;
  model.Materials.push_back(replaceable);
  model.Materials.push_back({});  // no layers
  model.Geosets[1].MaterialID = 1;
  model.Geosets[2].MaterialID = 2;
  model.Geosets[3].MaterialID = 3;
  model.Geosets[4].MaterialID = 9;  // names no material

  const std::vector<ModelEntry> tree = BuildModelTree(model);
  const ModelEntry& geosets = SectionOf(tree, ModelSection::Geosets);
  // Only the file name is kept, without its folders. Replaceable textures, layerless materials and
  // missing materials all give an empty name.
  const std::pair<int32_t, std::string> expected[] = {
      {1, "Footman.blp"}, {2, "Plain.blp"}, {3, ""}, {4, ""}, {5, ""}};
  ASSERT_EQ(geosets.Children.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Number counts geosets from 1, while the id keeps the index from 0.
    EXPECT_EQ(geosets.Children[i].Number, expected[i].first);
    EXPECT_EQ(geosets.Children[i].Name, expected[i].second) << i;
    EXPECT_EQ(geosets.Children[i].Id,
              (ModelEntryId{ModelEntryKind::Geoset, static_cast<int32_t>(i), -1}));
  }
}

TEST(ModelTree, NodesOfEveryKindStandUnderTheirParents) {
  // Twelve nodes of ten kinds are added, each naming its parent by object id across kinds.
  Model model;
  AddNode(model.Bones, "Root", 0, -1);
  AddNode(model.Bones, "Arm", 1, 0);
  AddNode(model.Bones, "Leg", 2, 0);
  AddNode(model.Helpers, "Hand", 3, 1);
  AddNode(model.Attachments, "Hand Ref", 4, 3);
  AddNode(model.Lights, "Glow", 5, 2);
  AddNode(model.ParticleEmitters, "Dust", 6, -1);
  AddNode(model.ParticleEmitters2, "Sparks", 7, 3);
  AddNode(model.RibbonEmitters, "Trail", 8, 1);
  AddNode(model.EventObjects, "FPT1", 9, 2);
  AddNode(model.CollisionShapes, "Box", 10, 0);
  AddNode(model.PopcornEmitters, "Popcorn", 11, 1);

  const std::vector<ModelEntry> tree = BuildModelTree(model);
  const ModelEntry& nodes = SectionOf(tree, ModelSection::Nodes);
  // Each node stands under its parent whatever the kinds of the two, such as the attachment Hand
  // Ref under the helper Hand, or the light Glow under the bone Leg.
  EXPECT_EQ(Outline(nodes.Children),
            "Root\n"
            "  Arm\n"
            "    Hand\n"
            "      Hand Ref\n"
            "      Sparks\n"
            "    Trail\n"
            "    Popcorn\n"
            "  Leg\n"
            "    Glow\n"
            "    FPT1\n"
            "  Box\n"
            "Dust\n");
  // The path runs Root, then Arm, then Hand. Hand's id names the first helper, and its Number
  // shows its object id, 3.
  const ModelEntry& hand = nodes.Children[0].Children[0].Children[0];
  EXPECT_EQ(hand.Id, (ModelEntryId{ModelEntryKind::Helper, 0, -1}));
  EXPECT_EQ(hand.Number, 3);
  // Hand's second child is Sparks.
  EXPECT_EQ(hand.Children[1].Id.Kind, ModelEntryKind::ParticleEmitter2);
  // Reforged's popcorn emitters are nodes like the others, with their fields.
  const ModelEntryId popcorn = nodes.Children[0].Children[0].Children[2].Id;
  EXPECT_EQ(popcorn, (ModelEntryId{ModelEntryKind::PopcornEmitter, 0, -1}));
  const std::vector<PropertyRow> rows = EntryProperties(model, popcorn);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [](const PropertyRow& row) { return row.Field == PropertyField::Path; }));
}

TEST(ModelTree, DamagedHierarchiesGiveEveryNodeOnceWithOrphansAtTheTop) {
  struct Case {
    const char* What;
    // Each pair is an object id and a parent id; the names come from the index, not the id.
    std::vector<std::pair<int32_t, int32_t>> IdsAndParents;  // bones, named by their index
    std::string Expected;
  };
  // A parent that names nothing, or the node itself, leaves the node at the top. A loop is opened
  // at its first listed member, b0 or b1, which goes to the top. With id 0 repeated, b2 hangs
  // under the first holder and b1 goes to the top. A parent of -5 means none although b0 has id
  // -5.
  const Case cases[] = {
      {"a parent that names no node", {{0, -1}, {1, 99}, {2, 1}}, "b0\nb1\n  b2\n"},
      {"its own parent", {{0, 0}, {1, 0}}, "b0\n  b1\n"},
      {"a cycle of two under nothing", {{0, 1}, {1, 0}, {2, 1}}, "b0\n  b1\n    b2\n"},
      {"a cycle below a root", {{0, -1}, {1, 2}, {2, 1}}, "b0\nb1\n  b2\n"},
      {"a repeated id names the first", {{0, -1}, {0, -1}, {1, 0}}, "b0\n  b2\nb1\n"},
      {"any negative parent is none", {{-5, -1}, {1, -5}}, "b0\nb1\n"},
  };
  for (const Case& c : cases) {
    Model model;
    for (std::size_t i = 0; i < c.IdsAndParents.size(); ++i) {
      AddNode(model.Bones, "b" + std::to_string(i), c.IdsAndParents[i].first,
              c.IdsAndParents[i].second);
    }
    const std::vector<ModelEntry> tree = BuildModelTree(model);
    const ModelEntry& nodes = SectionOf(tree, ModelSection::Nodes);
    EXPECT_EQ(Outline(nodes.Children), c.Expected) << c.What;
  }
}

TEST(ModelTree, AChainDeeperThanTheLimitGoesOnFromTheTop) {
  Model model;
  constexpr int kChain = 3 * kMaxNodeDepth + 10;
  // Listed deepest first, so that the walk meets the chain from its far end.
  for (int i = kChain - 1; i >= 0; --i) AddNode(model.Bones, "n", i, i - 1);
  const std::vector<ModelEntry> tree = BuildModelTree(model);
  const ModelEntry& nodes = SectionOf(tree, ModelSection::Nodes);
  int count = 0;
  int deepest = 0;
  for (const ModelEntry& top : nodes.Children) Count(top, 1, count, deepest);
  // Every node appears once and no entry lies deeper than kMaxNodeDepth, so the chain is cut into
  // pieces that start again at the top.
  EXPECT_EQ(count, kChain);
  EXPECT_EQ(deepest, kMaxNodeDepth);
}

TEST(ModelTree, BoneEditingsNodesAreTreeEntries) {
  // A bone node maps to a Bone entry with the same index, and the helper round trip comes back
  // unchanged. An attachment entry has no bone-editing node.
  EXPECT_EQ(EntryOfNode({false, 3}), (ModelEntryId{ModelEntryKind::Bone, 3, -1}));
  EXPECT_EQ(NodeOfEntry(EntryOfNode({true, 2})), (NodeRef{true, 2}));
  EXPECT_EQ(NodeOfEntry({ModelEntryKind::Attachment, 0, -1}), std::nullopt);
}

// Property rows by field, for looking one up.
std::map<PropertyField, PropertyRow> ByField(const std::vector<PropertyRow>& rows) {
  std::map<PropertyField, PropertyRow> fields;
  // emplace keeps the first row when a field repeats. The tests read the map with [], which makes
  // a default row for an absent field.
  for (const PropertyRow& row : rows) fields.emplace(row.Field, row);
  return fields;
}

TEST(EntryProperties, ANodeShowsItsHeaderFlagsAndTracks) {
  Model model = testing::BoxModel(1);
  AddNode(model.Bones, "Arm", 1, 0);
  // This pivot, at index 1, is the one the test expects on Arm's row.
  model.PivotPoints.push_back({1.5f, 2, -3});
  TBone& arm = model.Bones[1];
  arm.Node.DontInheritRotation = true;
  arm.Node.Billboarded = true;
  model.Controllers.resize(1);
  arm.Node.RotationTrack = 0;
  arm.Node.ScalingTrack = 5;  // names no track

  auto rows = ByField(EntryProperties(model, {ModelEntryKind::Bone, 1, -1}));
  EXPECT_EQ(rows[PropertyField::Name].Text, "Arm");
  EXPECT_EQ(rows[PropertyField::ObjectId].Text, "1");
  EXPECT_EQ(rows[PropertyField::Parent].Text, "0");
  EXPECT_EQ(rows[PropertyField::PivotPoint].Text, "1.5 2 -3");
  EXPECT_TRUE(rows[PropertyField::DontInheritRotation].On);
  EXPECT_FALSE(rows[PropertyField::DontInheritScaling].On);
  EXPECT_TRUE(rows[PropertyField::Billboarded].On);
  // The test sets no translation track. Rotation names an existing track and shows as animated,
  // while Scaling's 5 names no track and shows as if it had none.
  EXPECT_EQ(rows[PropertyField::Translation].Kind, PropertyKind::None);
  EXPECT_EQ(rows[PropertyField::Rotation].Kind, PropertyKind::Animated);
  EXPECT_EQ(rows[PropertyField::Scaling].Kind, PropertyKind::None);

  // The root has no parent and, past the pivots, no pivot point.
  model.PivotPoints.clear();
  rows = ByField(EntryProperties(model, {ModelEntryKind::Bone, 0, -1}));
  EXPECT_EQ(rows[PropertyField::Parent].Kind, PropertyKind::None);
  EXPECT_EQ(rows[PropertyField::PivotPoint].Kind, PropertyKind::None);
}

TEST(EntryProperties, StaticValuesAndAnimatedOnesOfEachKind) {
  Model model = testing::BoxModel(1);
  TLight light;
  light.Node = Header("Sun", 1, -1);
  // Intensity is static and is shown as text; ambient intensity, with its static flag off, shows
  // as animated.
  light.Intensity = 2.5f;
  light.AmbIntensityStatic = false;
  light.Color = {1, 0.5f, 0};
  model.Lights.push_back(light);
  TCollisionShape shape;
  shape.Node = Header("Hit", 2, -1);
  shape.ShapeType = kShapeSphere;
  shape.Vertices = {{0, 0, 10}};
  shape.BoundsRadius = 30;
  model.CollisionShapes.push_back(shape);
  TEventObject event;
  event.Node = Header("FPT1", 3, -1);
  event.EventFrames = {100, 250};
  model.EventObjects.push_back(event);
  // Layer 0 of material 0 gets alpha track 0, which exists once Controllers holds one track.
  model.Materials[0].Layers[0].AlphaTrack = 0;
  model.Controllers.resize(1);

  auto rows = ByField(EntryProperties(model, {ModelEntryKind::Light, 0, -1}));
  EXPECT_EQ(rows[PropertyField::Intensity].Text, "2.5");
  EXPECT_EQ(rows[PropertyField::AmbientIntensity].Kind, PropertyKind::Animated);
  EXPECT_EQ(rows[PropertyField::Color].Text, "1 0.5 0");
  rows = ByField(EntryProperties(model, {ModelEntryKind::CollisionShape, 0, -1}));
  EXPECT_EQ(rows[PropertyField::ShapeKind].Text, "Sphere");
  EXPECT_EQ(rows[PropertyField::ShapeVertices].Text, "0 0 10");
  EXPECT_EQ(rows[PropertyField::BoundsRadius].Text, "30");
  rows = ByField(EntryProperties(model, {ModelEntryKind::EventObject, 0, -1}));
  // Event frames are joined with spaces, and having no global sequence shows as None.
  EXPECT_EQ(rows[PropertyField::EventTrack].Text, "100 250");
  EXPECT_EQ(rows[PropertyField::GlobalSequence].Kind, PropertyKind::None);
  rows = ByField(EntryProperties(model, {ModelEntryKind::Layer, 0, 0}));
  EXPECT_EQ(rows[PropertyField::Alpha].Kind, PropertyKind::Animated);
  EXPECT_EQ(rows[PropertyField::Texture].Text, "1");
  EXPECT_EQ(rows[PropertyField::FilterMode].Text, "None");
}

TEST(EntryProperties, NothingForSectionsAndEntriesTheModelNoLongerHolds) {
  const Model model = testing::BoxModel(1);
  // Each id names something the box model lacks: a section, which has no properties, geoset 1, a
  // negative bone, layers outside the one material's range, a camera, and a global sequence.
  const ModelEntryId gone[] = {
      {ModelEntryKind::Section, 0, -1},        {ModelEntryKind::Geoset, 1, -1},
      {ModelEntryKind::Bone, -1, -1},          {ModelEntryKind::Layer, 0, 1},
      {ModelEntryKind::Layer, 4, 0},           {ModelEntryKind::Camera, 0, -1},
      {ModelEntryKind::GlobalSequence, 0, -1},
  };
  for (const ModelEntryId& id : gone) {
    // The kind is cast to int so that it prints in the failure message.
    EXPECT_TRUE(EntryProperties(model, id).empty()) << static_cast<int>(id.Kind);
  }
  // The one geoset the model has still gives rows, which shows the empty results above come from
  // those particular ids and not from every id.
  EXPECT_FALSE(EntryProperties(model, {ModelEntryKind::Geoset, 0, -1}).empty());
}

}  // namespace
}  // namespace tarkel
