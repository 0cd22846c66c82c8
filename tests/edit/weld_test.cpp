// Welding selected vertices into the one selected last.

#include "edit/geometry/weld.h"

#include <gtest/gtest.h>

#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::Mesh;
using testing::ModelOf;

TEST(WeldTest, KeepsTheVertexSelectedLastAtTheCentre) {
  // Vertices 3, 5 and 8 (numbered from 1) in that order; vertex 5 and
  // vertex 10 are hidden.
  const EditState before{
      ModelOf({Mesh(11, {{2, 4, 7, 2, 7, 9, 0, 1, 2}, {0, 1, 3}})}), 1, {{2, 4, 7}, {4, 9}}};
  EditState live = before;
  const std::optional<UndoStep> step = Weld(live.TheModel, 0, live.Selection);
  ASSERT_TRUE(step);

  const TGeoset& old = before.TheModel.Geosets[0];
  const TGeoset& geoset = live.TheModel.Geosets[0];
  ASSERT_EQ(geoset.Vertices.size(), 9u);
  // The kept vertex ends as number 6, at the centre of the three, with its
  // own normal and texture coordinate.
  const float x = (2.0f + 4.0f + 7.0f) / 3;
  EXPECT_EQ(geoset.Vertices[5], (Vec3{x, 2 * x, -x}));
  EXPECT_EQ(geoset.Normals[5], old.Normals[7]);
  EXPECT_EQ(geoset.TVertices[5], old.TVertices[7]);
  EXPECT_EQ(geoset.Vertices[4], old.Vertices[6]);
  EXPECT_EQ(geoset.Vertices[6], old.Vertices[8]);
  // The triangle of the three goes; the one of 3, 8 and 10 keeps two equal
  // corners.
  EXPECT_EQ(geoset.Faces, (std::vector<TFace>{{5, 5, 7, 0, 1, 5}, {0, 1, 2}}));
  EXPECT_TRUE(live.Selection.SelectedVertices.empty());
  EXPECT_EQ(live.Selection.HiddenVertices, std::vector<int32_t>{7});
  testing::ExpectEditUndoes(live, before, *step);
}

TEST(WeldTest, TidiesWhatTheWeldLeaves) {
  struct Case {
    const char* Name;
    TGeoset Geoset;
    std::vector<int32_t> Selected;
    std::vector<TFace> Faces;
    std::vector<TFace> Groups;
    std::vector<int32_t> VertexGroup;
  };
  TGeoset grouped = Mesh(4, {{0, 1, 2, 1, 2, 3}});
  grouped.Groups = {{0}, {1}, {2}};
  grouped.VertexGroup = {0, 1, 2, 0};
  const std::vector<Case> cases = {
      {"a whole triangle becomes the one triangle",
       Mesh(3, {{0, 1, 2}}),
       {0, 1, 2},
       {{0, 0, 0}},
       {{0}},
       {0}},
      {"a group only welded vertices used goes",
       grouped,
       {1, 3},
       {{0, 2, 1, 2, 1, 2}},
       {{0}, {2}},
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const EditState before{ModelOf({c.Geoset}), 1, {c.Selected, {}}};
    EditState live = before;
    const std::optional<UndoStep> step = Weld(live.TheModel, 0, live.Selection);
    ASSERT_TRUE(step) << c.Name;
    const TGeoset& geoset = live.TheModel.Geosets[0];
    EXPECT_EQ(geoset.Faces, c.Faces) << c.Name;
    EXPECT_EQ(geoset.Groups, c.Groups) << c.Name;
    EXPECT_EQ(geoset.VertexGroup, c.VertexGroup) << c.Name;
    SCOPED_TRACE(c.Name);
    testing::ExpectEditUndoes(live, before, *step);
  }
}

TEST(WeldTest, NeedsTwoSelectedVertices) {
  for (const std::vector<int32_t>& selected :
       {std::vector<int32_t>{}, std::vector<int32_t>{2}, std::vector<int32_t>{2, 7}}) {
    const EditState before{ModelOf({Mesh(5, {{0, 1, 2}})}), 1, {selected, {}}};
    EditState live = before;
    EXPECT_FALSE(Weld(live.TheModel, 0, live.Selection));
    EXPECT_FALSE(Weld(live.TheModel, 1, live.Selection));
    testing::ExpectSameState(live, before, "refused");
  }
}

}  // namespace
}  // namespace tarkel
