#include "anim/node_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/anim_fixtures.h"

namespace tarkel {
namespace {

using test::AddBone;

// Place of each node in `order`, checking that every node appears once.
std::vector<int> Positions(const std::vector<OrderedNode>& order, std::size_t count) {
  std::vector<int> positions(count, -1);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(positions.at(order[i].Node), -1) << "node " << order[i].Node << " placed twice";
    positions.at(order[i].Node) = static_cast<int>(i);
  }
  for (std::size_t node = 0; node < count; ++node) {
    EXPECT_NE(positions[node], -1) << "node " << node << " missing";
  }
  return positions;
}

TEST(ResolveNode, BonesThenHelpersByObjectId) {
  Model model;
  AddBone(model, -1, {});
  AddBone(model, -1, {});
  TBone helper;
  helper.Node.ObjectId = 2;
  model.Helpers = {helper, helper};
  model.Helpers[1].Node.ObjectId = 3;
  EXPECT_EQ(ResolveNode(model, 1), 1);
  EXPECT_EQ(ResolveNode(model, 2), 2);
  EXPECT_EQ(ResolveNode(model, 3), 3);
  EXPECT_EQ(&NodeAt(model, 3), &model.Helpers[1]);
  EXPECT_EQ(ResolveNode(model, 4), -1);
  EXPECT_EQ(ResolveNode(model, -1), -1);
}

TEST(ParentFirstOrder, ParentsComeFirstWhateverTheArrayOrder) {
  // 0 <- 1 <- 2 stored as children first, plus a helper parenting bone 3.
  Model model;
  AddBone(model, 1, {});   // 0: child of 1
  AddBone(model, 2, {});   // 1: child of 2
  AddBone(model, -1, {});  // 2: root
  AddBone(model, 4, {});   // 3: child of the helper
  TBone helper;
  helper.Node.ObjectId = 4;
  model.Helpers.push_back(helper);
  model.PivotPoints.resize(5);

  const std::vector<OrderedNode> order = ParentFirstOrder(model);
  const std::vector<int> at = Positions(order, 5);
  EXPECT_LT(at[2], at[1]);
  EXPECT_LT(at[1], at[0]);
  EXPECT_LT(at[4], at[3]);
  for (const OrderedNode& step : order) {
    EXPECT_EQ(step.Parent, ResolveNode(model, NodeAt(model, step.Node).Node.Parent));
  }
}

TEST(ParentFirstOrder, CyclesAndDanglingParentsBecomeRoots) {
  Model model;
  AddBone(model, 1, {});  // 0 -> 1 -> 2 -> 0: a cycle
  AddBone(model, 2, {});
  AddBone(model, 0, {});
  AddBone(model, 3, {});   // 3: its own parent
  AddBone(model, 99, {});  // 4: a parent that does not exist
  AddBone(model, 0, {});   // 5: hangs below the cycle

  const std::vector<OrderedNode> order = ParentFirstOrder(model);
  const std::vector<int> at = Positions(order, 6);
  int roots = 0;
  for (const OrderedNode& step : order) {
    if (step.Parent < 0) {
      ++roots;
    } else {
      EXPECT_LT(at[step.Parent], at[step.Node]) << "node " << step.Node;
    }
  }
  EXPECT_EQ(roots, 3);  // one node of the cycle, the self-parented one, the dangling one
  EXPECT_EQ(order[at[3]].Parent, -1);
  EXPECT_EQ(order[at[4]].Parent, -1);
  EXPECT_EQ(order[at[5]].Parent, 0);
}

}  // namespace
}  // namespace tarkel
