// Deleting selected vertices and whole geosets, and taking both back.

#include "edit/geometry/delete_vertices.h"

#include <gtest/gtest.h>

#include "edit/geometry/delete_geoset.h"
#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::ExpectEditUndoes;
using testing::Mesh;
using testing::ModelOf;
using testing::Picked;
using testing::WithGroups;
using testing::WithTypes;

// No normals and no first texture coordinates, but two further sets.
TGeoset WithExtraSetsOnly(TGeoset geoset) {
  geoset.Normals.clear();
  geoset.TVertices.clear();
  for (float set = 1; set <= 2; ++set) {
    std::vector<Vec2> coordinates;
    for (std::size_t v = 0; v < geoset.Vertices.size(); ++v) {
      // Each coordinate is (set, old vertex index), so after a delete the values show which vertex
      // each kept entry came from.
      coordinates.push_back({set, static_cast<float>(v)});
    }
    geoset.ExtraTVertices.push_back(coordinates);
  }
  return geoset;
}

// The expected result of deleting the selection from geoset 1. Kept lists the surviving vertices
// by their old indices, which Picked uses to build the per-vertex arrays. The other fields give
// what must change.
struct DeleteCase {
  const char* Name;
  TGeoset Geoset;
  VertexSelection Selection;
  std::vector<int32_t> Kept;  // the vertices left, by their old index
  std::vector<TFace> Faces;
  std::vector<int32_t> FaceTypes;
  std::vector<TFace> Groups;
  std::vector<int32_t> VertexGroup;
  std::vector<int32_t> Hidden;
};

TEST(DeleteVerticesTest, Cases) {
  // Deleting vertex 2 from (0, 2, 4) and (1, 3, 4) drops the first triangle and renumbers the
  // second to (1, 2, 3). Deleting 4 and 1 turns the hidden 5 and 3 into 3 and 2 and drops the
  // hidden 1. The fan (0, 2, 3, 4) loses (0, 3, 4) along with vertex 4. The points list {3} and
  // the line (1, 3) empty, and their types go too. Deleting vertex 1 leaves group {1} unused, so
  // the group goes and entry 2 becomes 1.
  const std::vector<DeleteCase> cases = {
      {"vertex 3 of the triangles (0, 2, 4) and (1, 3, 4)",
       Mesh(5, {{0, 2, 4, 1, 3, 4}}),
       {{2}, {}},
       {0, 1, 3, 4},
       {{1, 2, 3}},
       {},
       {{0}},
       {0, 0, 0, 0},
       {}},
      {"hidden vertices follow; a deleted one leaves the list",
       Mesh(6, {{0, 1, 2, 3, 4, 5, 0, 2, 3}}),
       {{4, 1}, {5, 1, 3}},
       {0, 2, 3, 5},
       {{0, 1, 2}},
       {},
       {{0}},
       {0, 0, 0, 0},
       {3, 2}},
      {"a strip and a fan become triangle lists",
       WithTypes(Mesh(5, {{0, 1, 2, 3}, {0, 2, 3, 4}}), {5, 6}),
       {{4}, {}},
       {0, 1, 2, 3},
       {{0, 1, 2, 2, 1, 3}, {0, 2, 3}},
       {},
       {{0}},
       {0, 0, 0, 0},
       {}},
      {"points and lines keep their types; emptied lists go",
       WithTypes(Mesh(4, {{0, 1, 2}, {3}, {1, 3}, {0, 1}}), {4, 0, 1, 1}),
       {{3}, {}},
       {0, 1, 2},
       {{0, 1, 2}, {0, 1}},
       {4, 1},
       {{0}},
       {0, 0, 0},
       {}},
      {"the last vertex of a matrix group takes the group along",
       WithGroups(Mesh(4, {{0, 1, 2, 0, 2, 3}}), {{0}, {1}, {2}}, {0, 1, 2, 2}),
       {{1}, {}},
       {0, 2, 3},
       {{0, 1, 2}},
       {},
       {{0}, {2}},
       {0, 1, 1},
       {}},
      {"an unskinned geoset",
       WithGroups(Mesh(4, {{0, 1, 2, 1, 2, 3}}), {}, {}),
       {{0}, {}},
       {1, 2, 3},
       {{0, 1, 2}},
       {},
       {},
       {},
       {}},
      {"no normals or texture coordinates, two further sets",
       WithExtraSetsOnly(Mesh(4, {{0, 1, 2, 0, 2, 3}})),
       {{1}, {}},
       {0, 2, 3},
       {{0, 1, 2}},
       {},
       {{0}},
       {0, 0, 0},
       {}},
  };
  for (const DeleteCase& c : cases) {
    // Geoset 0 is a bystander. Current geoset 2 targets geoset 1 and stays current.
    const EditState before{ModelOf({Mesh(3, {{0, 1, 2}}), c.Geoset}), 2, c.Selection};
    EditState live = before;
    const DeleteOutcome outcome =
        DeleteSelectedVertices(live.TheModel, live.CurrentGeoset, live.Selection);
    ASSERT_TRUE(outcome.Step) << c.Name;
    EXPECT_EQ(outcome.Result, DeleteResult::Deleted) << c.Name;
    TGeoset want = Picked(c.Geoset, c.Kept);
    want.Faces = c.Faces;
    want.FaceTypes = c.FaceTypes;
    want.Groups = c.Groups;
    want.VertexGroup = c.VertexGroup;
    const TGeoset& have = live.TheModel.Geosets[1];
    EXPECT_EQ(have.Faces, want.Faces) << c.Name;
    EXPECT_TRUE(have == want) << c.Name;
    EXPECT_EQ(live.CurrentGeoset, 2) << c.Name;
    // The selection is cleared, and the hidden vertices are renumbered rather than cleared.
    EXPECT_TRUE(live.Selection.SelectedVertices.empty()) << c.Name;
    EXPECT_EQ(live.Selection.HiddenVertices, c.Hidden) << c.Name;
    SCOPED_TRACE(c.Name);
    ExpectEditUndoes(live, before, *outcome.Step);
  }
}

// Three geosets, the middle one referred to by two geoset animations and by
// bones and helpers, directly and through those animations.
Model ThreeGeosets() {
  Model model =
      ModelOf({Mesh(3, {{0, 1, 2}}), Mesh(4, {{0, 1, 2, 1, 2, 3}}), Mesh(5, {{2, 3, 4}})});
  // Geoset 1 has two animations, 1 and 3. Each Tail differs, so equality checks can tell the
  // animations apart.
  const std::vector<int32_t> animGeosets = {0, 1, 2, 1};
  for (std::size_t a = 0; a < animGeosets.size(); ++a) {
    TGeosetAnim anim;
    anim.GeosetId = animGeosets[a];
    anim.Mdx.Tail = std::to_string(a);  // tells the animations apart
    model.GeosetAnims.push_back(anim);
  }
  const auto node = [](int32_t geoset, int32_t anim) {
    TBone bone;
    bone.GeosetId = geoset;
    bone.GeosetAnimId = anim;
    return bone;
  };
  // Nodes hold (geoset, animation) pairs. The two negative pairs name nothing and come out
  // unchanged.
  model.Bones = {node(0, 0), node(1, 1), node(2, 2), node(1, 3), node(-1, -1), node(-3, -2)};
  model.Helpers = {node(1, 1), node(2, 2), node(0, 3), node(-1, -1)};
  return model;
}

std::vector<std::pair<int32_t, int32_t>> Refs(const std::vector<TBone>& nodes) {
  std::vector<std::pair<int32_t, int32_t>> refs;
  for (const TBone& node : nodes) refs.emplace_back(node.GeosetId, node.GeosetAnimId);
  return refs;
}

TEST(DeleteVerticesTest, EmptyingAGeosetRemovesItWithEveryReference) {
  // All four vertices of geoset 1 (current 2) are selected. Emptying a geoset removes it with a
  // structure step instead of a vertex edit.
  const EditState before{ThreeGeosets(), 2, {{2, 0, 3, 1}, {1}}};
  EditState live = before;
  const DeleteOutcome outcome =
      DeleteSelectedVertices(live.TheModel, live.CurrentGeoset, live.Selection);
  EXPECT_EQ(outcome.Result, DeleteResult::GeosetDeleted);
  ASSERT_TRUE(outcome.Step);
  EXPECT_TRUE(std::holds_alternative<StructureStep>(*outcome.Step));

  const Model& model = live.TheModel;
  ASSERT_EQ(model.Geosets.size(), 2u);
  EXPECT_TRUE(model.Geosets[0] == before.TheModel.Geosets[0]);
  EXPECT_TRUE(model.Geosets[1] == before.TheModel.Geosets[2]);
  // Both animations of the removed geoset go; the former geoset 3's now
  // names geoset 2.
  ASSERT_EQ(model.GeosetAnims.size(), 2u);
  EXPECT_TRUE(model.GeosetAnims[0] == before.TheModel.GeosetAnims[0]);
  TGeosetAnim moved = before.TheModel.GeosetAnims[2];
  moved.GeosetId = 1;
  EXPECT_TRUE(model.GeosetAnims[1] == moved);
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  // (0, 0) stays and (2, 2) shifts to (1, 1). A bone that named geoset 1 or animation 3 ends as
  // (-3, -2), while such a helper ends with -1 in place of each removed reference. Thus helper (0,
  // 3) keeps geoset 0 and becomes (0, -1).
  EXPECT_EQ(Refs(model.Bones), (Pairs{{0, 0}, {-3, -2}, {1, 1}, {-3, -2}, {-1, -1}, {-3, -2}}));
  EXPECT_EQ(Refs(model.Helpers), (Pairs{{-1, -1}, {1, 1}, {0, -1}, {-1, -1}}));
  EXPECT_EQ(live.CurrentGeoset, 1);
  EXPECT_EQ(live.Selection, VertexSelection{});

  ExpectEditUndoes(live, before, *outcome.Step);
}

// Deleting every vertex of the only geoset keeps the vertex selected last, 2 in {3, 0, 4, 1, 2},
// as the degenerate face (0, 0, 0) in group 0. The hidden 4 goes with its vertex, and the hidden 2
// becomes 0.
TEST(DeleteVerticesTest, TheOnlyGeosetKeepsTheVertexSelectedLast) {
  struct Case {
    const char* Name;
    TGeoset Geoset;
    VertexSelection Selection;
    int32_t Kept;
    std::vector<int32_t> Hidden;
  };
  const std::vector<Case> cases = {
      {"five vertices", Mesh(5, {{0, 1, 2, 2, 3, 4}}), {{3, 0, 4, 1, 2}, {4, 2}}, 2, {0}},
      {"its one vertex", Mesh(1, {{0, 0, 0}}), {{0}, {}}, 0, {}},
  };
  for (const Case& c : cases) {
    const EditState before{ModelOf({c.Geoset}), 1, c.Selection};
    EditState live = before;
    const DeleteOutcome outcome =
        DeleteSelectedVertices(live.TheModel, live.CurrentGeoset, live.Selection);
    EXPECT_EQ(outcome.Result, DeleteResult::LastVertexKept) << c.Name;
    ASSERT_TRUE(outcome.Step) << c.Name;
    TGeoset want = Picked(c.Geoset, {c.Kept});
    want.Faces = {{0, 0, 0}};
    want.VertexGroup = {0};
    EXPECT_TRUE(live.TheModel.Geosets.at(0) == want) << c.Name;
    EXPECT_TRUE(live.Selection.SelectedVertices.empty()) << c.Name;
    EXPECT_EQ(live.Selection.HiddenVertices, c.Hidden) << c.Name;
    SCOPED_TRACE(c.Name);
    ExpectEditUndoes(live, before, *outcome.Step);
  }
}

TEST(DeleteVerticesTest, NothingToDeleteChangesNothing) {
  struct Case {
    const char* Name;
    int32_t CurrentGeoset;
    VertexSelection Selection;
  };
  // A current geoset of 0 means none, and 3 is past the two geosets. Indices 3 and -1 lie outside
  // the three vertices.
  const std::vector<Case> cases = {
      {"nothing selected", 1, {{}, {1}}},
      {"only indices outside the geoset", 1, {{3, -1}, {}}},
      {"no geoset 0", 0, {{0}, {}}},
      {"no geoset 3", 3, {{0}, {}}},
  };
  for (const Case& c : cases) {
    const EditState before{ModelOf({Mesh(3, {{0, 1, 2}}), Mesh(3, {{0, 1, 2}})}), c.CurrentGeoset,
                           c.Selection};
    EditState live = before;
    const DeleteOutcome outcome =
        DeleteSelectedVertices(live.TheModel, live.CurrentGeoset, live.Selection);
    EXPECT_FALSE(outcome.Step) << c.Name;
    testing::ExpectSameState(live, before, c.Name);
  }
}

TEST(DeleteGeosetTest, RemovesTheCurrentGeosetUnlessItIsTheOnlyOne) {
  EditState only{ModelOf({Mesh(3, {{0, 1, 2}})}), 1, {{0}, {1}}};
  // The only geoset is never deleted, and its selection stays.
  EXPECT_FALSE(DeleteGeoset(only.TheModel, only.CurrentGeoset, only.Selection));
  EXPECT_EQ(only.TheModel.Geosets.size(), 1u);
  EXPECT_EQ(only.Selection.SelectedVertices, std::vector<int32_t>{0});

  // Current geoset 3 removes geoset 2 and its one animation, leaving three of four. The current
  // geoset becomes 1 and the selection is cleared.
  const EditState before{ThreeGeosets(), 3, {{0}, {1}}};
  EditState live = before;
  const std::optional<UndoStep> step =
      DeleteGeoset(live.TheModel, live.CurrentGeoset, live.Selection);
  ASSERT_TRUE(step);
  ASSERT_EQ(live.TheModel.Geosets.size(), 2u);
  EXPECT_TRUE(live.TheModel.Geosets[1] == before.TheModel.Geosets[1]);
  EXPECT_EQ(live.TheModel.GeosetAnims.size(), 3u);
  EXPECT_EQ(live.CurrentGeoset, 1);
  EXPECT_EQ(live.Selection, VertexSelection{});
  ExpectEditUndoes(live, before, *step);
}

}  // namespace
}  // namespace tarkel
