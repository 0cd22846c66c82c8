// The pieces of bone editing without the editor: writing keys, the
// skeleton's walks, binding vertices and the solved keys.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "anim/anim_fixtures.h"
#include "edit/animation/node_solving.h"
#include "edit/animation/skeleton_nodes.h"
#include "edit/animation/track_keys.h"
#include "edit/animation/vertex_binding.h"

namespace tarkel {
namespace {

using test::AddTrack;

// Copies the frame numbers so a whole key order can be checked with one EXPECT_EQ.
std::vector<int32_t> FramesOf(const TController& track) {
  return {track.Frames().begin(), track.Frames().end()};
}

// Frame 100 is written twice; five ascending frames show that the second write replaced that key
// instead of adding one.
TEST(TrackKeys, SetKeyInsertsInOrderAndOverwritesItsFrame) {
  Model model;
  const int32_t t = AddTrack(model, kLinear, 1, {{0, {1}}, {100, {2}}});
  TController& track = model.Controllers[static_cast<std::size_t>(t)];
  SetKey(track, 50, {5});
  SetKey(track, 200, {7});
  SetKey(track, -10, {9});
  SetKey(track, 100, {3});
  EXPECT_EQ(FramesOf(track), (std::vector<int32_t>{-10, 0, 50, 100, 200}));
  // Index 3 is frame 100, which now holds 3 rather than 2.
  EXPECT_EQ(track.Key(3).Value[0], 3);
}

TEST(TrackKeys, NewKeysOfCurvesGetNeutralTangentsAndOverwrittenOnesKeepTheirShape) {
  Model model;
  const int32_t hermite = AddTrack(model, kHermite, 1, {{0, {1}, {4}, {5}}});
  const int32_t bezier = AddTrack(model, kBezier, 1, {{0, {1}, {0.5f}, {2}}});
  SetKey(model.Controllers[hermite], 10, {3});
  SetKey(model.Controllers[bezier], 10, {3});
  SetKey(model.Controllers[bezier], 0, {2});
  // Key 1 is the new frame 10; it gets zero tangents although the key beside it has 4 and 5.
  const TControllerKey& flat = model.Controllers[hermite].Key(1);
  EXPECT_EQ(flat.InTan[0], 0);
  EXPECT_EQ(flat.OutTan[0], 0);
  // The new Bezier key instead gets both control points equal to its value, 3.
  const TControllerKey& onValue = model.Controllers[bezier].Key(1);
  EXPECT_EQ(onValue.InTan[0], 3);
  EXPECT_EQ(onValue.OutTan[0], 3);
  // The overwritten Bezier key's control points move with its value.
  EXPECT_EQ(model.Controllers[bezier].Key(0).InTan[0], 1.5f);
  EXPECT_EQ(model.Controllers[bezier].Key(0).OutTan[0], 3);
}

TEST(TrackKeys, PreparingForEditing) {
  struct Case {
    const char* Name;
    int32_t Interp;
    std::vector<int32_t> Frames;
    std::vector<int32_t> Prepared;
    int32_t PreparedInterp;
  };
  // A stepped gap gets a key one frame before its later key, such as 99 or 4, but none between 0
  // and 1, which touch. A lone key gets a twin one frame on, except at INT32_MAX, where frame + 1
  // would not fit in int32_t.
  const Case cases[] = {
      {"a step becomes a one-frame ramp", kDontInterp, {0, 100}, {0, 99, 100}, kLinear},
      {"adjacent steps need no ramp", kDontInterp, {0, 1, 5}, {0, 1, 4, 5}, kLinear},
      {"a lone key gets a twin", kLinear, {40}, {40, 41}, kLinear},
      {"a lone stepped key", kDontInterp, {40}, {40, 41}, kLinear},
      {"curves keep their kind", kHermite, {0, 100}, {0, 100}, kHermite},
      {"the last frame has no twin", kLinear, {INT32_MAX}, {INT32_MAX}, kLinear},
  };
  for (const Case& c : cases) {
    Model model;
    const int32_t t = AddTrack(model, c.Interp, 1, {});
    TController& track = model.Controllers[static_cast<std::size_t>(t)];
    for (std::size_t i = 0; i < c.Frames.size(); ++i) {
      track.AppendKey({c.Frames[i], {static_cast<float>(i)}, {}, {}});
    }
    PrepareTrackForEditing(track);
    EXPECT_EQ(FramesOf(track), c.Prepared) << c.Name;
    EXPECT_EQ(track.InterpType(), c.PreparedInterp) << c.Name;
  }
  Model model;
  AddTrack(model, kDontInterp, 1, {{0, {7}}, {100, {8}}});
  PrepareTrackForEditing(model.Controllers[0]);
  // Frame 99 holds 7, so the value stays 7 up to the step and the linear ramp covers only the last
  // frame.
  EXPECT_EQ(model.Controllers[0].Key(1).Value[0], 7) << "the ramp holds the earlier value";
}

TEST(TrackKeys, ClearingLeavesGlobalSequenceTracksAndKeysOutsideTheRange) {
  Model model;
  model.GlobalSequences = {500};
  AddTrack(model, kLinear, 1, {{0, {1}}, {100, {2}}, {300, {3}}});
  // The last argument puts this track on global sequence 0.
  AddTrack(model, kLinear, 1, {{50, {1}}, {100, {2}}}, 0);
  AddTrack(model, kLinear, 1, {{400, {1}}});
  // The returned list names the changed tracks. The keys at 0 and 100 both go, so the range
  // includes its ends, and 300 stays.
  EXPECT_EQ(ClearKeys(model, 0, 100), std::vector<int32_t>{0});
  EXPECT_EQ(FramesOf(model.Controllers[0]), std::vector<int32_t>{300});
  EXPECT_EQ(FramesOf(model.Controllers[1]), (std::vector<int32_t>{50, 100}));
  EXPECT_EQ(FramesOf(model.Controllers[2]), std::vector<int32_t>{400});
}

// Bones 0 (root) ← 1 ← helper 3; bone 2 names a parent that is no node.
Model Skeleton() {
  Model model;
  // Each node also pushes a default pivot point, which keeps one pivot per node in the order the
  // nodes are added.
  const auto add = [&](std::vector<TBone>& nodes, int32_t id, int32_t parent) {
    TBone node;
    node.Node.Name = "n" + std::to_string(id);
    node.Node.ObjectId = id;
    node.Node.Parent = parent;
    nodes.push_back(node);
    model.PivotPoints.push_back({});
  };
  add(model.Bones, 0, -1);
  add(model.Bones, 1, 0);
  add(model.Bones, 2, 40);
  add(model.Helpers, 3, 1);
  return model;
}

TEST(SkeletonNodes, ParentsAndDescendants) {
  const Model model = Skeleton();
  EXPECT_EQ(ParentOf(model, {false, 1}), (NodeRef{false, 0}));
  // The helper's parent id 1 finds bone 1 across the two lists.
  EXPECT_EQ(ParentOf(model, {true, 0}), (NodeRef{false, 1}));
  EXPECT_FALSE(ParentOf(model, {false, 2})) << "a parent id naming no node makes a root";
  // Bone 2 is no descendant, because its parent 40 names nothing.
  EXPECT_EQ(DescendantsOf(model, {false, 0}), (std::vector<NodeRef>{{false, 1}, {true, 0}}));
  EXPECT_EQ(NodeNamed(model, "n2"), (NodeRef{false, 2}));
}

TEST(SkeletonNodes, ACycleOfParentsEndsTheWalk) {
  Model model = Skeleton();
  model.Bones[0].Node.Parent = 3;  // the helper, itself below bone 0
  // Bone 0 now hangs under the helper, which hangs under bone 1, which hangs under bone 0. The
  // walk still ends and never lists bone 0 itself.
  const std::vector<NodeRef> below = DescendantsOf(model, {false, 0});
  EXPECT_EQ(below, (std::vector<NodeRef>{{false, 1}, {true, 0}}));
}

TEST(VertexBinding, SameGroupComparesAsMultisets) {
  EXPECT_TRUE(SameGroup({3, 5}, {5, 3}));
  // Counts matter: two 3s differ from a 3 and a 5, and one 3 differs from two.
  EXPECT_FALSE(SameGroup({3, 3}, {3, 5}));
  EXPECT_FALSE(SameGroup({3}, {3, 3}));
}

// Makes one vertex per entry of vertexGroups, each entry being that vertex's index into groups,
// plus a single face on vertex 0.
TGeoset BoundGeoset(std::vector<TFace> groups, std::vector<int32_t> vertexGroups) {
  TGeoset geoset;
  geoset.Vertices.resize(vertexGroups.size());
  geoset.VertexGroup = std::move(vertexGroups);
  geoset.Groups = std::move(groups);
  TFace triangle{0, 0, 0};
  geoset.Faces = {triangle};
  return geoset;
}

TEST(VertexBinding, AttachReusesAGroupOfTheSameNodes) {
  TGeoset reuse = BoundGeoset({{0}, {3, 0}}, {0, 0, 1});
  // Vertex 0 becomes {0, 3}, which matches group 1 {3, 0}, so the vertex moves there and no group
  // is added.
  EXPECT_TRUE(AttachVertices(reuse, {0}, 3));
  EXPECT_EQ(reuse.VertexGroup, (std::vector<int32_t>{1, 0, 1}));

  TGeoset append = BoundGeoset({{0}}, {0, 0});
  // Here {0, 3} matches no group, so it is appended with the new node last.
  EXPECT_TRUE(AttachVertices(append, {1}, 3));
  EXPECT_EQ(append.Groups, (std::vector<TFace>{{0}, {0, 3}}));
  EXPECT_EQ(append.VertexGroup, (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(AttachVertices(append, {1}, 3)) << "bound already";
}

TEST(VertexBinding, DetachMovesTheLastEntryIntoThePlaceAndDropsEmptiedGroups) {
  TGeoset geoset = BoundGeoset({{3, 5, 7}, {5, 7}, {9}}, {0, 1, 2, 2});
  const DetachOutcome outcome = DetachVertices(geoset, {0}, 3);
  EXPECT_TRUE(outcome.Changed);
  EXPECT_FALSE(outcome.SomeRefused);
  // {7, 5} matches {5, 7}; group 0 is used no more and goes.
  EXPECT_EQ(geoset.Groups, (std::vector<TFace>{{5, 7}, {9}}));
  // Dropping group 0 shifts the later groups down by one, so the vertex indices {1, 1, 2, 2}
  // become {0, 0, 1, 1}.
  EXPECT_EQ(geoset.VertexGroup, (std::vector<int32_t>{0, 0, 1, 1}));

  // Vertex 2 is bound to node 9 alone, and vertex 0 is not bound to 9 at all.
  const DetachOutcome refused = DetachVertices(geoset, {0, 2}, 9);
  EXPECT_TRUE(refused.SomeRefused);
  EXPECT_FALSE(refused.Changed);
}

TEST(VertexBinding, AnUnskinnedGeosetCountsAsBoundToNothing) {
  // Every vertex points at group 0, which does not exist; attaching vertex 1 gives it a group {4}
  // of its own.
  TGeoset geoset = BoundGeoset({}, {0, 0, 0});
  EXPECT_FALSE(DetachVertices(geoset, {0}, 4).Changed);
  EXPECT_TRUE(AttachVertices(geoset, {1}, 4));
  EXPECT_EQ(VertexNodes(geoset, 1), TFace{4});
  EXPECT_EQ(VertexNodes(geoset, 0), TFace{});
  EXPECT_EQ(VertexNodes(geoset, 2), TFace{});
}

TEST(NodeSolving, ARootLandsExactlyWhereItIsPut) {
  // With a default MoveFrame the key is the target less the second point: 11 - 1, 12 - 2 and 13 -
  // 3 each give 10.
  const std::optional<Vec3> key = TranslationForPosition(MoveFrame{}, {1, 2, 3}, {11, 12, 13});
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, (Vec3{10, 10, 10}));
}

TEST(NodeSolving, AMoveUnderAParentIsSolvedInItsFrame) {
  // The parent turned a quarter about z and doubled: its x is the world's y.
  MoveFrame parent{{0, -2, 0, 2, 0, 0, 0, 0, 2}, {5, 0, 0}, {1, 1, 1}};
  const std::optional<Vec3> key = TranslationForPosition(parent, {1, 1, 1}, {5, 4, 0});
  ASSERT_TRUE(key);
  EXPECT_NEAR(key->x, 2, 1e-6);
  EXPECT_NEAR(key->y, 0, 1e-6);
  EXPECT_NEAR(key->z, 0, 1e-6);
}

TEST(NodeSolving, NearlySingularPosesAreRefused) {
  // A diagonal entry of 1e-20 leaves the matrix near singular.
  MoveFrame flat{{1e-20f, 0, 0, 0, 1, 0, 0, 0, 1}, {}, {}};
  EXPECT_FALSE(TranslationForPosition(flat, {}, {1, 1, 1}));
  // An all-zero world rotation and a NaN angle are refused too.
  EXPECT_FALSE(TurnedRotation(kIdentityRotation, {0, 0, 0, 0}, {0, 0, 1}, 30));
  EXPECT_FALSE(TurnedRotation(kIdentityRotation, kIdentityRotation, {0, 0, 1}, NAN));
}

TEST(NodeSolving, TurnsAreAboutTheWorldAxisAndOfUnitLength) {
  // A node turned 90° about z in the world: a world-x turn is a turn about
  // its own -y.
  const Quaternion pose = test::AxisAngle(0, 0, 1, 90);
  const std::optional<Quaternion> turned = TurnedRotation(kIdentityRotation, pose, {1, 0, 0}, 90);
  ASSERT_TRUE(turned);
  const Quaternion want = test::AxisAngle(0, -1, 0, 90);
  for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR((*turned)[c], want[c], 1e-6) << c;

  // The fixed seed makes the 200 cases the same on each run.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  for (int i = 0; i < 200; ++i) {
    const Quaternion start{unit(random), unit(random), unit(random), unit(random)};
    // World rotations of nodes under any scaling are rotations; their
    // length is whatever the file's keys made it.
    const Quaternion world{unit(random) * 3, unit(random), unit(random), unit(random)};
    // Scaling the first component by 3 keeps the world rotations off unit length; the angles span
    // -360 to 360 degrees.
    const std::optional<Quaternion> q = TurnedRotation(start, world, {0, 1, 0}, unit(random) * 360);
    // Refused inputs are skipped, since only returned rotations must be of unit length.
    if (!q) continue;
    // The length is summed in double so that the check's own rounding stays far below 1e-6.
    const double length = std::sqrt(double{(*q)[0]} * (*q)[0] + double{(*q)[1]} * (*q)[1] +
                                    double{(*q)[2]} * (*q)[2] + double{(*q)[3]} * (*q)[3]);
    EXPECT_NEAR(length, 1, 1e-6);
  }
}

}  // namespace
}  // namespace tarkel
