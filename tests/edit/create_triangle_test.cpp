// A triangle over the first three selected vertices.

#include "edit/geometry/create_triangle.h"

#include <gtest/gtest.h>

#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::Mesh;
using testing::ModelOf;

TEST(CreateTriangleTest, AppendsToTheLastTriangleList) {
  // A list of type 4 takes the new triangle; a list of type 0 does not. With no triangle list, a
  // new list is appended and, if types are kept, marked 4. A strip of type 5 is first rewritten as
  // triangles, (0, 1, 2, 3) as (0, 1, 2) and (2, 1, 3), and its types are emptied.
  struct Case {
    const char* Name;
    std::vector<TFace> Faces;
    std::vector<int32_t> FaceTypes;
    std::vector<TFace> WantFaces;
    std::vector<int32_t> WantTypes;
  };
  // The selection is vertices 7, 2, 9 (and 4, which takes no part).
  const std::vector<Case> cases = {
      {"two lists", {{0, 1, 2}, {3, 4, 5}}, {}, {{0, 1, 2}, {3, 4, 5, 6, 1, 8}}, {}},
      {"a points list after the triangles",
       {{0, 1, 2}, {3}},
       {4, 0},
       {{0, 1, 2, 6, 1, 8}, {3}},
       {4, 0}},
      {"no list at all", {}, {}, {{6, 1, 8}}, {}},
      {"only a points list", {{3}}, {0}, {{3}, {6, 1, 8}}, {0, 4}},
      {"a strip, made a list first", {{0, 1, 2, 3}}, {5}, {{0, 1, 2, 2, 1, 3, 6, 1, 8}}, {}},
  };
  for (const Case& c : cases) {
    TGeoset geoset = Mesh(10, c.Faces);
    geoset.FaceTypes = c.FaceTypes;
    // Geoset 1 is current. The triangle uses the first three selected vertices, (6, 1, 8); 3 is
    // ignored and 5 is hidden.
    const EditState before{ModelOf({Mesh(3, {{0, 1, 2}}), geoset}), 2, {{6, 1, 8, 3}, {5}}};
    EditState live = before;
    const std::optional<UndoStep> step = CreateTriangle(live.TheModel, 1, live.Selection);
    ASSERT_TRUE(step) << c.Name;
    EXPECT_EQ(live.TheModel.Geosets[1].Faces, c.WantFaces) << c.Name;
    EXPECT_EQ(live.TheModel.Geosets[1].FaceTypes, c.WantTypes) << c.Name;
    // Creating a triangle leaves the selection as it was.
    EXPECT_EQ(live.Selection, before.Selection) << c.Name;
    SCOPED_TRACE(c.Name);
    testing::ExpectEditUndoes(live, before, *step);
  }
}

TEST(CreateTriangleTest, NeedsThreeSelectedVertices) {
  // In turn: only two vertices, 10 past the last vertex of Mesh(10), and a negative index.
  for (const VertexSelection& selection :
       {VertexSelection{{6, 1}, {}}, VertexSelection{{6, 1, 10}, {}},
        VertexSelection{{6, -1, 8}, {}}}) {
    const EditState before{ModelOf({Mesh(10, {{0, 1, 2}})}), 1, selection};
    EditState live = before;
    EXPECT_FALSE(CreateTriangle(live.TheModel, 0, live.Selection));
    testing::ExpectSameState(live, before, "refused");
  }
  EditState live{ModelOf({Mesh(10, {{0, 1, 2}})}), 1, {{6, 1, 8}, {}}};
  // With one geoset, the zero-based indices 1 and -1 both name none.
  EXPECT_FALSE(CreateTriangle(live.TheModel, 1, live.Selection));
  EXPECT_FALSE(CreateTriangle(live.TheModel, -1, live.Selection));
}

}  // namespace
}  // namespace tarkel
