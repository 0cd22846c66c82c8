#include "model/model.h"

#include <gtest/gtest.h>

namespace tarkel {
namespace {

TBone Node(int32_t objectId) {
  TBone node;
  node.Node.ObjectId = objectId;
  return node;
}

TEST(FindNode, LooksUpBonesByIndexAndHelpersAboveTheFirstHelperId) {
  Model model;
  model.Bones = {Node(0), Node(1)};
  model.Helpers = {Node(2), Node(3)};
  struct Case {
    int32_t id;
    const TBone* want;
  };
  const Case cases[] = {
      {0, &model.Bones[0]},   {1, &model.Bones[1]}, {2, &model.Helpers[0]},
      {3, &model.Helpers[1]}, {4, nullptr},         {-1, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(FindNode(model, c.id), c.want) << "id " << c.id;
}

TEST(FindNode, HelpersOnlyModelResolvesEveryIdFromTheFirstHelper) {
  Model model;
  model.Helpers = {Node(5), Node(6)};
  EXPECT_EQ(FindNode(model, 5), &model.Helpers[0]);
  EXPECT_EQ(FindNode(model, 6), &model.Helpers[1]);
  EXPECT_EQ(FindNode(model, 4), nullptr);  // below the helpers and no bones
  EXPECT_EQ(FindNode(model, 7), nullptr);
}

TEST(ModelEquality, IgnoresDerivedStateButNotFileData) {
  Model a;
  a.Geosets.resize(1);
  a.Bones = {Node(0)};
  Model b = a;
  b.Geosets[0].Derived.SavedSelection = {0};
  b.Geosets[0].Derived.GeometryChanged = true;
  b.Bones[0].Derived.PosePosition = {1, 2, 3};
  EXPECT_EQ(a, b);
  b.Geosets[0].Vertices.push_back({1, 0, 0});
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tarkel
