// Extruding the selected triangles: copies of their vertices, the cap on
// the copies and walls along the outer edges.

#include "edit/geometry/extrude.h"

#include <gtest/gtest.h>

#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::Mesh;
using testing::ModelOf;

TEST(ExtrudeTest, Cases) {
  struct Case {
    const char* Name;
    TGeoset Geoset;
    std::vector<int32_t> Selected;
    std::vector<int32_t> CopiedFrom;  // old index of each new vertex, in order
    std::vector<TFace> Faces;
  };
  const std::vector<Case> cases = {
      {"one triangle: its cap and six walls",
       Mesh(3, {{0, 1, 2}}),
       {2, 0, 1},
       {0, 1, 2},
       {{3, 4, 5, 3, 0, 1, 1, 4, 3, 4, 1, 2, 2, 5, 4, 5, 2, 0, 0, 3, 5}}},
      {"two triangles sharing an edge: no wall along it",
       Mesh(4, {{0, 1, 2, 2, 1, 3}}),
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       {{4, 5, 6, 6, 5, 7, 4, 0, 1, 1, 5, 4, 6, 2, 0,
         0, 4, 6, 5, 1, 3, 3, 7, 5, 7, 3, 2, 2, 6, 7}}},
      // Vertex 0 is the centre of a closed fan of three selected
      // triangles; only walls along the rim remain, so nothing extruded
      // uses it. Vertices 4 and 5 belong to no triangle and stay.
      {"the inside of the selected area goes",
       Mesh(6, {{0, 1, 2, 0, 2, 3, 0, 3, 1}}),
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       {{5, 6, 7, 5, 7, 8, 5, 8, 6, 6, 0, 1, 1, 7, 6, 7, 1, 2, 2, 8, 7, 8, 2, 0, 0, 6, 8}}},
      {"an inside vertex an unselected triangle uses stays",
       Mesh(6, {{0, 1, 2, 0, 2, 3, 0, 3, 1, 0, 4, 5}}),
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       {{0, 4, 5, 6, 7, 8, 6, 8, 9, 6, 9, 7, 7, 1, 2,
         2, 8, 7, 8, 2, 3, 3, 9, 8, 9, 3, 1, 1, 7, 9}}},
      {"the walls go to the last triangle list; other lists lose the selected surface",
       Mesh(4, {{0, 1, 2, 1, 2, 3}, {1, 3, 2}}),
       {0, 1, 2},
       {0, 1, 2},
       {{1, 2, 3}, {1, 3, 2, 4, 5, 6, 4, 0, 1, 1, 5, 4, 5, 1, 2, 2, 6, 5, 6, 2, 0, 0, 4, 6}}},
      // Its walls along the edge from a vertex to itself would have no
      // width, and those along the other two edges cancel; the old
      // vertices are then unused and go.
      {"a triangle with two equal corners is only moved onto the copies",
       Mesh(2, {{0, 0, 1}}),
       {0, 1},
       {0, 1},
       {{0, 0, 1}}},
  };
  for (const Case& c : cases) {
    const EditState before{ModelOf({c.Geoset}), 1, {c.Selected, {}}};
    EditState live = before;
    const std::optional<UndoStep> step = Extrude(live.TheModel, 0, live.Selection);
    ASSERT_TRUE(step) << c.Name;
    const TGeoset& geoset = live.TheModel.Geosets[0];
    EXPECT_EQ(geoset.Faces, c.Faces) << c.Name;
    // The copies are the last vertices, selected in order, each standing
    // exactly on its original with its normal and texture coordinate.
    const std::size_t first = geoset.Vertices.size() - c.CopiedFrom.size();
    std::vector<int32_t> copies;
    for (std::size_t i = 0; i < c.CopiedFrom.size(); ++i) {
      copies.push_back(static_cast<int32_t>(first + i));
      const auto from = static_cast<std::size_t>(c.CopiedFrom[i]);
      EXPECT_EQ(geoset.Vertices[first + i], c.Geoset.Vertices[from]) << c.Name;
      EXPECT_EQ(geoset.Normals[first + i], c.Geoset.Normals[from]) << c.Name;
      EXPECT_EQ(geoset.TVertices[first + i], c.Geoset.TVertices[from]) << c.Name;
    }
    EXPECT_EQ(live.Selection.SelectedVertices, copies) << c.Name;
    SCOPED_TRACE(c.Name);
    testing::ExpectEditUndoes(live, before, *step);
  }
}

TEST(ExtrudeTest, NeedsAWhollySelectedTriangle) {
  // The strip is left as it is, not turned into a list, when nothing can be
  // extruded.
  TGeoset strip = Mesh(4, {{0, 1, 2, 3}});
  strip.FaceTypes = {5};
  for (const std::vector<int32_t>& selected :
       {std::vector<int32_t>{}, std::vector<int32_t>{0, 1}, std::vector<int32_t>{1, 2, 4}}) {
    const EditState before{ModelOf({strip}), 1, {selected, {0}}};
    EditState live = before;
    EXPECT_FALSE(Extrude(live.TheModel, 0, live.Selection));
    EXPECT_FALSE(Extrude(live.TheModel, 1, live.Selection));
    testing::ExpectSameState(live, before, "refused");
  }
}

TEST(ExtrudeTest, HiddenVerticesFollowTheDeletedInside) {
  const EditState before{
      ModelOf({Mesh(6, {{0, 1, 2, 0, 2, 3, 0, 3, 1}})}), 1, {{0, 1, 2, 3}, {5, 0}}};
  EditState live = before;
  ASSERT_TRUE(Extrude(live.TheModel, 0, live.Selection));
  EXPECT_EQ(live.Selection.HiddenVertices, std::vector<int32_t>{4});
}

}  // namespace
}  // namespace tarkel
