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

// The rotation of a pose as a matrix, to compare rotations that may differ
// in sign.
MATCHER_P(SameRotation, expected, "") {
  const Matrix3 a = QuaternionToMatrix(arg);
  const Matrix3 b = QuaternionToMatrix(expected);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i] - b[i]) > 1e-4f) return false;
  }
  return true;
}

// A parent with its pivot at (-1, 0, 0) and a child with its pivot at
// (1, 0, 0), its one vertex at (2, 0, 0) bound to the child.
struct InheritanceCase {
  const char* Name = "";
  bool DontInheritTranslation = false;
  bool DontInheritRotation = false;
  bool DontInheritScaling = false;
  Vec3 ParentMove{};
  float ParentTurn = 0;  // degrees about z
  float ParentScale = 1;
  float OwnTurn = 0;  // degrees about z
  Vec3 Pivot{};       // where the child's pivot lands
  Vec3 Vertex{};      // where its vertex lands
  float Turn = 0;     // the child's world rotation, degrees about z
};

TEST(PoseModel, DontInheritFlagsTakeTheirPartOfTheParentAway) {
  const InheritanceCase cases[] = {
      {.Name = "all inherited",
       .ParentMove = {0, 0, 5},
       .ParentTurn = 90,
       .ParentScale = 2,
       .Pivot = {-1, 4, 5},
       .Vertex = {-1, 6, 5},
       .Turn = 90},
      {.Name = "a moved parent leaves the child where it was",
       .DontInheritTranslation = true,
       .ParentMove = {5, 0, 0},
       .Pivot = {1, 0, 0},
       .Vertex = {2, 0, 0}},
      {.Name = "the parent still turns the child about its resting pivot",
       .DontInheritTranslation = true,
       .ParentMove = {0, 5, 0},
       .ParentTurn = 90,
       .Pivot = {-1, 2, 0},
       .Vertex = {-1, 3, 0},
       .Turn = 90},
      {.Name = "carried by the turned parent, facing as it was",
       .DontInheritRotation = true,
       .ParentTurn = 90,
       .Pivot = {-1, 2, 0},
       .Vertex = {0, 2, 0}},
      {.Name = "the parent's scaling still reaches the child",
       .DontInheritRotation = true,
       .ParentTurn = 90,
       .ParentScale = 2,
       .Pivot = {-1, 4, 0},
       .Vertex = {1, 4, 0}},
      {.Name = "its own turn alone",
       .DontInheritRotation = true,
       .ParentTurn = 90,
       .OwnTurn = 90,
       .Pivot = {-1, 2, 0},
       .Vertex = {-1, 3, 0},
       .Turn = 90},
      {.Name = "nothing inherited but the placement about the resting pivot",
       .DontInheritTranslation = true,
       .DontInheritRotation = true,
       .DontInheritScaling = true,
       .ParentMove = {0, 0, 5},
       .ParentTurn = 90,
       .ParentScale = 2,
       .Pivot = {-1, 4, 0},
       .Vertex = {0, 4, 0}},
  };
  for (const InheritanceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model model;
    AddBone(model, -1, {-1, 0, 0});
    AddBone(model, 0, {1, 0, 0});
    Translate(model, 0, c.ParentMove);
    Rotate(model, 0, AxisAngle(0, 0, 1, c.ParentTurn));
    Scale(model, 0, c.ParentScale);
    Rotate(model, 1, AxisAngle(0, 0, 1, c.OwnTurn));
    TNode& child = model.Bones[1].Node;
    child.DontInheritTranslation = c.DontInheritTranslation;
    child.DontInheritRotation = c.DontInheritRotation;
    child.DontInheritScaling = c.DontInheritScaling;
    AddGeoset(model, {{2, 0, 0}}, {{1}});
    EXPECT_THAT(PoseAtZero(model)[0], Near(c.Vertex));
    const TNodePose& pose = model.Bones[1].Derived;
    EXPECT_THAT(pose.PosePosition, Near(c.Pivot));
    EXPECT_THAT(pose.PoseRotation, SameRotation(AxisAngle(0, 0, 1, c.Turn)));
  }
}

Vec3 Normalised(const Vec3& v) {
  return v * (1 / std::sqrt(Dot(v, v)));
}

// A viewer in the direction `towards` from the model, the screen's up as
// near `upward` as it can be.
ViewBasis Viewer(Vec3 towards, Vec3 upward) {
  const Vec3 up = Normalised(upward - towards * Dot(upward, towards));
  return {Cross(up, towards), up, towards * -1.0f};
}

// The image of the unit axis `axis` under a pose's matrix.
Vec3 AxisOf(const TNodePose& pose, int axis) {
  const Matrix3& m = pose.PoseMatrix;
  const auto column = static_cast<std::size_t>(axis);
  return {m[column], m[3 + column], m[6 + column]};
}

TEST(PoseModel, BillboardsFaceTheViewerWhereverTheirParentTurns) {
  // The parent turns a quarter about z; the billboard's pivot (1, 0, 0) goes
  // with it to (0, 1, 0) and its vertex one unit along its +X.
  const std::pair<const char*, ViewBasis> viewers[] = {
      {"from the front", Viewer({1, 0, 0}, {0, 0, 1})},
      {"from above", Viewer({0, 0, 1}, {1, 0, 0})},
      {"from behind, below and aside", Viewer(Normalised({-1, 2, -2}), {0, 0, 1})},
  };
  for (const auto& [name, viewer] : viewers) {
    SCOPED_TRACE(name);
    Model model;
    AddBone(model, -1, {0, 0, 0});
    AddBone(model, 0, {1, 0, 0});
    Rotate(model, 0, AxisAngle(0, 0, 1, 90));
    model.Bones[1].Node.Billboarded = true;
    AddGeoset(model, {{2, 0, 0}, {1, 1, 0}}, {{1}, {1}});
    model.Geosets[0].VertexGroup = {0, 0};
    PosedVertices posed;
    PoseModel(model, 0, kWholeTimeline, posed, viewer);
    const TNodePose& pose = model.Bones[1].Derived;
    EXPECT_THAT(pose.PosePosition, Near(Vec3{0, 1, 0}));
    const Vec3 towards = viewer.Forward * -1.0f;
    EXPECT_THAT(AxisOf(pose, 0), Near(towards));
    EXPECT_THAT(AxisOf(pose, 1), Near(viewer.Right));
    EXPECT_THAT(AxisOf(pose, 2), Near(viewer.Up));
    EXPECT_THAT(MultiplyMatrixVector(QuaternionToMatrix(pose.PoseRotation), {1, 0, 0}),
                Near(towards));
    EXPECT_THAT(posed[0][0], Near(Vec3{0, 1, 0} + towards));
    EXPECT_THAT(posed[0][1], Near(Vec3{0, 1, 0} + viewer.Right));

    // An emitter hanging below faces the viewer by the same rule.
    TNode emitter;
    emitter.ObjectId = 2;
    emitter.Parent = 0;
    emitter.Billboarded = true;
    model.PivotPoints.push_back({1, 0, 0});
    const TNodePose placed = PoseOtherNode(model, emitter, -1, 0, kWholeTimeline, viewer);
    EXPECT_THAT(placed.PosePosition, Near(Vec3{0, 1, 0}));
    EXPECT_THAT(AxisOf(placed, 0), Near(towards));
  }
}

struct LockCase {
  const char* Name = "";
  bool X = false;
  bool Y = false;
  bool Z = false;
  Quaternion OwnTurn = kIdentityRotation;
  Vec3 Towards{};  // the direction to the viewer
  int Locked = 0;  // the axis that must not move...
  Vec3 Stays{};    // ...and where it points
  int Facing = 0;  // the axis that turns to the viewer...
  Vec3 Faces{};    // ...and where it ends
};

TEST(PoseModel, LockedBillboardsTurnOnlyAboutTheirAxis) {
  const LockCase cases[] = {
      {.Name = "about z, viewer above and aside",
       .Z = true,
       .Towards = {0, 0.6f, 0.8f},
       .Locked = 2,
       .Stays = {0, 0, 1},
       .Facing = 0,
       .Faces = {0, 1, 0}},
      {.Name = "about z, a half turn to a viewer behind",
       .Z = true,
       .Towards = {-0.6f, 0, 0.8f},
       .Locked = 2,
       .Stays = {0, 0, 1},
       .Facing = 0,
       .Faces = {-1, 0, 0}},
      {.Name = "about z as its own turn leaves it",
       .Z = true,
       .OwnTurn = AxisAngle(1, 0, 0, 90),
       .Towards = {0.6f, 0, 0.8f},
       .Locked = 2,
       .Stays = {0, -1, 0},
       .Facing = 0,
       .Faces = {0.6f, 0, 0.8f}},
      {.Name = "about y",
       .Y = true,
       .Towards = {0, 0.6f, 0.8f},
       .Locked = 1,
       .Stays = {0, 1, 0},
       .Facing = 0,
       .Faces = {0, 0, 1}},
      {.Name = "about x, +Y to the viewer",
       .X = true,
       .Towards = {0.6f, 0, 0.8f},
       .Locked = 0,
       .Stays = {1, 0, 0},
       .Facing = 1,
       .Faces = {0, 0, 1}},
      {.Name = "x before z",
       .X = true,
       .Z = true,
       .Towards = {0.6f, 0, 0.8f},
       .Locked = 0,
       .Stays = {1, 0, 0},
       .Facing = 1,
       .Faces = {0, 0, 1}},
      {.Name = "seen along the axis: no turn",
       .Z = true,
       .Towards = {0, 0, 1},
       .Locked = 2,
       .Stays = {0, 0, 1},
       .Facing = 0,
       .Faces = {1, 0, 0}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model model;
    AddBone(model, -1, {3, 0, 0});
    Rotate(model, 0, c.OwnTurn);
    TNode& node = model.Bones[0].Node;
    node.BillboardedLockX = c.X;
    node.BillboardedLockY = c.Y;
    node.BillboardedLockZ = c.Z;
    PoseNodes(model, 0, kWholeTimeline, Viewer(c.Towards, {0, 1, 0}));
    const TNodePose& pose = model.Bones[0].Derived;
    EXPECT_THAT(pose.PosePosition, Near(Vec3{3, 0, 0}));
    EXPECT_THAT(AxisOf(pose, c.Locked), Near(c.Stays));
    EXPECT_THAT(AxisOf(pose, c.Facing), Near(c.Faces));
    Vec3 unit;
    unit[static_cast<std::size_t>(c.Facing)] = 1;
    EXPECT_THAT(MultiplyMatrixVector(QuaternionToMatrix(pose.PoseRotation), unit), Near(c.Faces))
        << "the world rotation agrees with the matrix";
  }
}

TEST(PoseModel, WithoutAViewerBillboardsPoseAsOrdinaryNodes) {
  Model plain;
  AddBone(plain, -1, {0, 0, 0});
  AddBone(plain, 0, {1, 0, 0});
  AddBone(plain, 1, {2, 0, 0});
  Rotate(plain, 0, AxisAngle(0, 0, 1, 90));
  Rotate(plain, 1, AxisAngle(1, 0, 0, 30));
  AddGeoset(plain, {{2, 1, 0}, {3, 0, 1}}, {{1}, {2}});
  EXPECT_FALSE(PoseFollowsViewer(plain));
  Model flagged = plain;
  flagged.Bones[1].Node.Billboarded = true;
  flagged.Bones[2].Node.BillboardedLockZ = true;
  EXPECT_TRUE(PoseFollowsViewer(flagged));

  const std::vector<Vec3> expected = PoseAtZero(plain);
  EXPECT_EQ(PoseAtZero(flagged), expected);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(flagged.Bones[i].Derived, plain.Bones[i].Derived);
  // A viewer makes no difference to nodes that do not face it.
  PosedVertices posed;
  PoseModel(plain, 0, kWholeTimeline, posed, Viewer({0, 1, 0}, {0, 0, 1}));
  EXPECT_EQ(posed[0], expected);
}

TEST(Quaternion, MatrixToQuaternionGivesTheRotationBack) {
  // Half turns put w at zero, where each axis's own formula takes over.
  const Quaternion rotations[] = {
      kIdentityRotation,
      AxisAngle(1, 0, 0, 180),
      AxisAngle(0, 1, 0, 180),
      AxisAngle(0, 0, 1, 180),
      AxisAngle(0, 0, 1, 90),
      AxisAngle(0.6f, 0, 0.8f, 250),
      AxisAngle(0, 0.8f, 0.6f, 179.5f),
  };
  for (const Quaternion& q : rotations) {
    EXPECT_THAT(MatrixToQuaternion(QuaternionToMatrix(q)), SameRotation(q));
  }
  const float notANumber = std::nanf("");
  EXPECT_EQ(MatrixToQuaternion({notANumber, 0, 0, 0, 1, 0, 0, 0, 1}), kIdentityRotation);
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

// Skin weights move a vertex by each of its nodes in the share weight / 255;
// the node bytes index the geoset's matrix entries (here bone 1, then 0).
TEST(PoseModel, SkinWeightsBlendUpToFourNodesByTheirWeights) {
  Model model;
  AddBone(model, -1, {});
  AddBone(model, -1, {});
  Translate(model, 0, {255, 0, 0});
  Translate(model, 1, {0, 255, 0});
  AddGeoset(model, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{1}, {0}});
  TGeoset& geoset = model.Geosets[0];
  geoset.HasSkinWeights = true;
  geoset.SkinWeights = {
      1, 0, 0, 0, 255, 0,   0, 0,  // bone 0 alone
      0, 1, 0, 0, 128, 127, 0, 0,  // both, unequally
      9, 0, 0, 0, 255, 0,   0, 0,  // an entry past the matrix entries
      0, 0, 0, 0, 0,   0,   0, 0,  // no weight at all
  };
  const std::vector<Vec3> posed = PoseAtZero(model);
  EXPECT_THAT(posed[0], Near(Vec3{256, 1, 1}));
  EXPECT_THAT(posed[1], Near(Vec3{128, 129, 1}));
  EXPECT_THAT(posed[2], Near(Vec3{1, 1, 1}));
  EXPECT_THAT(posed[3], Near(Vec3{1, 1, 1}));
  // Skin weights for other vertices leave the matrix groups in charge.
  geoset.SkinWeights.resize(8);
  EXPECT_THAT(PoseAtZero(model)[0], Near(Vec3{1, 256, 1}));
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
