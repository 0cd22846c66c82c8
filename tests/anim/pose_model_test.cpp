#include "anim/pose_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "anim/anim_fixtures.h"
#include "anim/geoset_alpha.h"

namespace tarkel {
namespace {

using test::AddBone;
using test::AddTrack;
using test::AxisAngle;

constexpr float kTolerance = 1e-5f;

MATCHER_P(Near, expected, "") {
  return std::fabs(arg.x - expected.x) <= 1e-4f && std::fabs(arg.y - expected.y) <= 1e-4f &&
         std::fabs(arg.z - expected.z) <= 1e-4f;
}

void Translate(Model& model, int32_t bone, Vec3 by) {
  model.Bones[bone].Node.TranslationTrack = AddTrack(model, kLinear, 3, {{0, {by.x, by.y, by.z}}});
}
void Rotate(Model& model, int32_t bone, const Quaternion& q) {
  model.Bones[bone].Node.RotationTrack = AddTrack(model, kLinear, 4, {{0, q}});
}
void Scale(Model& model, int32_t bone, float by) {
  model.Bones[bone].Node.ScalingTrack = AddTrack(model, kLinear, 3, {{0, {by, by, by}}});
}

// One geoset whose vertex i is bound to the matrix group i.
void AddGeoset(Model& model, std::vector<Vec3> vertices, std::vector<TFace> groups) {
  TGeoset geoset;
  geoset.Vertices = std::move(vertices);
  geoset.Groups = std::move(groups);
  for (std::size_t i = 0; i < geoset.Vertices.size(); ++i) {
    geoset.VertexGroup.push_back(static_cast<int32_t>(i));
  }
  model.Geosets.push_back(geoset);
}

// The first geoset posed at frame 0.
std::vector<Vec3> PoseAtZero(Model& model) {
  PosedVertices posed;
  PoseModel(model, 0, kWholeTimeline, posed);
  return posed[0];
}

TEST(PoseModel, NodeWithoutTracksStaysAtRest) {
  Model model;
  AddBone(model, -1, {3, 4, 5});
  AddGeoset(model, {{1, 2, 3}}, {{0}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{1, 2, 3}));
  const TNodePose& pose = model.Bones[0].Derived;
  EXPECT_THAT(pose.PosePosition, Near(Vec3{3, 4, 5}));
  EXPECT_EQ(pose.PoseRotation, kIdentityRotation);
  EXPECT_EQ(pose.PoseScaling, (Vec3{1, 1, 1}));
  EXPECT_TRUE(pose.PoseVisible);
}

TEST(PoseModel, RotationTurnsAboutThePivot) {
  Model model;
  AddBone(model, -1, {1, 0, 0});
  Rotate(model, 0, AxisAngle(0, 0, 1, 90));
  AddGeoset(model, {{2, 0, 0}}, {{0}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{1, 1, 0}));
  EXPECT_THAT(model.Bones[0].Derived.PosePosition, Near(Vec3{1, 0, 0}));
}

TEST(PoseModel, ChildComposesWithItsParentsWholeTransform) {
  // Parent turns a quarter about the origin, the child a quarter about (1,0,0):
  // (2,0,0) -> (1,1,0) by the child, -> (-1,1,0) by the parent.
  Model model;
  AddBone(model, -1, {0, 0, 0});
  AddBone(model, 0, {1, 0, 0});
  Rotate(model, 0, AxisAngle(0, 0, 1, 90));
  Rotate(model, 1, AxisAngle(0, 0, 1, 90));
  AddGeoset(model, {{2, 0, 0}}, {{1}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{-1, 1, 0}));
  const TNodePose& child = model.Bones[1].Derived;
  EXPECT_THAT(child.PosePosition, Near(Vec3{0, 1, 0}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(std::fabs(child.PoseRotation[i]), std::fabs(AxisAngle(0, 0, 1, 180)[i]),
                kTolerance);
  }
}

TEST(PoseModel, ParentScalingReachesTheChild) {
  // Scaled by 2 about the origin: the child's offset doubles with it.
  Model model;
  AddBone(model, -1, {0, 0, 0});
  AddBone(model, 0, {1, 0, 0});
  Scale(model, 0, 2);
  AddGeoset(model, {{1, 1, 0}}, {{1}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{2, 2, 0}));
  EXPECT_THAT(model.Bones[1].Derived.PosePosition, Near(Vec3{2, 0, 0}));
  EXPECT_THAT(model.Bones[1].Derived.PoseScaling, Near(Vec3{2, 2, 2}));

  // A bone scaled to 0 collapses everything below it onto its pivot, even a
  // moving child.
  Model collapsed;
  AddBone(collapsed, -1, {5, 0, 0});
  AddBone(collapsed, 0, {6, 1, 0});
  Scale(collapsed, 0, 0);
  Translate(collapsed, 1, {1, 0, 0});
  AddGeoset(collapsed, {{7, 3, 0}}, {{1}});
  EXPECT_THAT(PoseAtZero(collapsed)[0], Near(Vec3{5, 0, 0}));
}

TEST(PoseModel, DontInheritScalingKeepsOwnSizeButFollowsThePlacement) {
  Model model;
  AddBone(model, -1, {0, 0, 0});
  AddBone(model, 0, {1, 0, 0});
  Scale(model, 0, 2);
  model.Bones[1].Node.DontInheritScaling = true;
  AddGeoset(model, {{1, 1, 0}}, {{1}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{2, 1, 0}));
  EXPECT_THAT(model.Bones[1].Derived.PoseScaling, Near(Vec3{1, 1, 1}));
}

TEST(PoseModel, ParentStoredAfterItsChildIsPosedFirst) {
  // Bone 0 hangs below bone 1, which hangs below helper 2 (moved by (0,0,5)).
  Model model;
  AddBone(model, 1, {1, 0, 0});
  AddBone(model, 2, {0, 0, 0});
  TBone helper;
  helper.Node.ObjectId = 2;
  model.Helpers.push_back(helper);
  model.PivotPoints.resize(3);
  model.Helpers[0].Node.TranslationTrack = AddTrack(model, kLinear, 3, {{0, {0, 0, 5}}});
  Rotate(model, 1, AxisAngle(0, 0, 1, 90));
  AddGeoset(model, {{2, 0, 0}}, {{0}});
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{0, 2, 5}));
  EXPECT_THAT(model.Bones[0].Derived.PosePosition, Near(Vec3{0, 1, 5}));
}

TEST(PoseModel, ParentCycleIsPosedWithoutHanging) {
  Model model;
  AddBone(model, 1, {1, 0, 0});
  AddBone(model, 0, {0, 1, 0});
  Translate(model, 0, {1, 0, 0});
  Translate(model, 1, {0, 1, 0});
  AddGeoset(model, {{0, 0, 0}, {0, 0, 0}}, {{0}, {1}});
  const std::vector<Vec3> posed = PoseAtZero(model);
  for (const Vec3& v : posed) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  }
  // The cycle is cut at bone 1's link: bone 1 moves alone, bone 0 below it.
  EXPECT_THAT(posed[1], Near(Vec3{0, 1, 0}));
  EXPECT_THAT(posed[0], Near(Vec3{1, 1, 0}));
}

TEST(PoseModel, VerticesAverageTheirGroupsNodes) {
  Model model;
  AddBone(model, -1, {});
  AddBone(model, -1, {});
  Translate(model, 0, {10, 0, 0});
  // Groups: both nodes; one node plus an id naming none; no node at all; empty.
  AddGeoset(model, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
            {{0, 1}, {0, 42}, {42}, {}});
  model.Geosets[0].VertexGroup[4] = 9;  // a group index past the groups
  const std::vector<Vec3> posed = PoseAtZero(model);
  EXPECT_THAT(posed[0], Near(Vec3{6, 1, 1}));
  EXPECT_THAT(posed[1], Near(Vec3{11, 1, 1}));
  for (int i = 2; i < 5; ++i) EXPECT_THAT(posed[i], Near(Vec3{1, 1, 1})) << "vertex " << i;
}

TEST(PoseModel, PosesIntoItsBufferAndLeavesTheRestPose) {
  Model model;
  AddBone(model, -1, {});
  Translate(model, 0, {0, 0, 1});
  AddGeoset(model, {{1, 0, 0}, {2, 0, 0}}, {{0}, {0}});
  const Model rest = model;
  // A buffer left from a larger model is resized, not read.
  PosedVertices posed{{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}, {{9, 9, 9}}};
  PoseModel(model, 0, kWholeTimeline, posed);
  PoseModel(model, 0, kWholeTimeline, posed);  // no drift from the previous pose
  ASSERT_EQ(posed.size(), 1u);
  ASSERT_EQ(posed[0].size(), 2u);
  EXPECT_THAT(posed[0][0], Near(Vec3{1, 0, 1}));
  EXPECT_THAT(posed[0][1], Near(Vec3{2, 0, 1}));
  EXPECT_EQ(model, rest) << "the rest pose is what the model keeps";
}

TEST(PoseModel, VisibilityCombinesWithTheParents) {
  Model model;
  AddBone(model, -1, {});
  AddBone(model, 0, {});
  AddBone(model, -1, {});
  model.Bones[0].VisibilityTrack = AddTrack(model, kLinear, 1, {{0, {0}}, {10, {1}}});
  PoseNodes(model, 5, kWholeTimeline);
  EXPECT_FALSE(model.Bones[0].Derived.PoseVisible);
  EXPECT_FALSE(model.Bones[1].Derived.PoseVisible);
  EXPECT_TRUE(model.Bones[2].Derived.PoseVisible);
  PoseNodes(model, 10, kWholeTimeline);
  EXPECT_TRUE(model.Bones[1].Derived.PoseVisible);
}

TEST(PoseModel, GeosetColourAndAlphaFromTheirAnims) {
  Model model;
  for (int i = 0; i < 4; ++i) model.Geosets.emplace_back();
  TGeosetAnim fixed;
  fixed.GeosetId = 0;
  fixed.Color = {0.2f, 0.4f, 0.6f};
  fixed.ColorGiven = true;
  fixed.Alpha = -1;
  TGeosetAnim partly = fixed;
  partly.GeosetId = 1;
  partly.ColorGiven = false;  // the stored colour tints nothing
  partly.Alpha = 0.25f;
  TGeosetAnim animated;
  animated.GeosetId = 2;
  animated.ColorStatic = false;
  animated.AlphaStatic = false;
  animated.ColorTrack = AddTrack(model, kLinear, 3, {{0, {0, 0, 0}}, {10, {1, 0.5f, 0.2f}}});
  animated.AlphaTrack = AddTrack(model, kLinear, 1, {{0, {1}}, {10, {0}}});
  TGeosetAnim stray = fixed;
  stray.GeosetId = 17;
  model.GeosetAnims = {fixed, partly, animated, stray};
  model.Geosets[3].Derived.CurrentAlpha = 0;  // left from an earlier pose

  PosedVertices posed;
  PoseModel(model, 5, kWholeTimeline, posed);
  EXPECT_THAT(model.Geosets[0].Derived.CurrentColor, Near(Vec3{0.6f, 0.4f, 0.2f}));
  EXPECT_EQ(model.Geosets[0].Derived.CurrentAlpha, 1);
  EXPECT_THAT(model.Geosets[1].Derived.CurrentColor, Near(Vec3{1, 1, 1}));
  EXPECT_EQ(model.Geosets[1].Derived.CurrentAlpha, 0.25f);
  EXPECT_THAT(model.Geosets[2].Derived.CurrentColor, Near(Vec3{0.1f, 0.25f, 0.5f}));
  EXPECT_NEAR(model.Geosets[2].Derived.CurrentAlpha, 0.5f, kTolerance);
  EXPECT_THAT(model.Geosets[3].Derived.CurrentColor, Near(Vec3{1, 1, 1}));
  EXPECT_EQ(model.Geosets[3].Derived.CurrentAlpha, 1);
}

// Gore and death parts: keyed or set to 0 where the first sequence starts.
TEST(GeosetAlpha, GeosetsHiddenAtTheFirstFrameOfTheFirstSequence) {
  Model model;
  for (int i = 0; i < 6; ++i) model.Geosets.emplace_back();
  model.Sequences.resize(2);
  model.Sequences[0].IntervalStart = 100;  // "Stand"
  model.Sequences[0].IntervalEnd = 200;
  model.Sequences[1].IntervalStart = 300;  // "Death"
  model.Sequences[1].IntervalEnd = 400;
  const auto keyed = [&model](int32_t geoset, std::initializer_list<test::Key> keys) {
    TGeosetAnim anim;
    anim.GeosetId = geoset;
    anim.AlphaStatic = false;
    anim.AlphaTrack = AddTrack(model, kDontInterp, 1, keys);
    return anim;
  };
  TGeosetAnim zero;
  zero.GeosetId = 0;
  zero.Alpha = 0;
  TGeosetAnim stray = zero;
  stray.GeosetId = 9;
  model.GeosetAnims = {
      zero,
      keyed(1, {{100, {0}}, {300, {1}}}),  // gore: hidden while standing, shown in death
      keyed(2, {{100, {1}}, {300, {0}}}),  // shown while standing
      keyed(3, {{300, {0}}}),              // keys of another sequence only: the default, 1
      stray,
  };
  EXPECT_EQ(GeosetsHiddenAtFirstFrame(model), (std::vector<char>{1, 1, 0, 0, 0, 0}));
  model.Sequences.clear();  // without sequences only the static alpha counts
  EXPECT_EQ(GeosetsHiddenAtFirstFrame(model)[0], 1);
}

}  // namespace
}  // namespace tarkel
