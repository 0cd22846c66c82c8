// Which triangles count as selected.

#include "edit/geometry/selected_triangles.h"

#include <gtest/gtest.h>

#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::Mesh;

TEST(SelectedTrianglesTest, Cases) {
  struct Case {
    const char* Name;
    std::vector<TFace> Faces;
    std::vector<int32_t> FaceTypes;
    std::vector<int32_t> Selected;
    // Want is the flat corner list of the triangles that count, three corners each, in face order;
    // in the equal-corners case only (0, 0, 1) counts, since (1, 2, 1) and (1, 1, 3) hold an
    // unselected vertex and (1, 1, 1) is one point.
    std::vector<int32_t> Want;
  };
  const std::vector<Case> cases = {
      {"all three corners, in list order",
       {{3, 4, 5, 0, 1, 2}, {2, 1, 0}},
       {},
       {5, 0, 1, 2, 3, 4},
       {3, 4, 5, 0, 1, 2, 2, 1, 0}},
      {"two of three corners do not count", {{0, 1, 2}}, {}, {0, 1}, {}},
      {"two equal corners count when both vertices are selected",
       {{0, 0, 1, 1, 2, 1, 1, 1, 3}},
       {},
       {0, 1},
       {0, 0, 1}},
      {"a triangle that is one point never counts", {{1, 1, 1}}, {}, {1}, {}},
      {"only triangle lists", {{0, 1, 2}, {0, 1, 2}, {0, 1}}, {0, 4, 1}, {0, 1, 2}, {0, 1, 2}},
      {"corners outside the geoset are not selected", {{0, 1, 9, -1, 0, 1}}, {}, {0, 1, 9}, {}},
      {"an incomplete triangle at the end is not one", {{0, 1, 2, 0, 1}}, {}, {0, 1, 2}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    // Mesh gives six vertices, so corners 9 and -1 fall outside the geoset; an empty FaceTypes
    // leaves every face read as triangles.
    TGeoset geoset = Mesh(6, c.Faces);
    geoset.FaceTypes = c.FaceTypes;
    EXPECT_EQ(SelectedTriangles(geoset, {c.Selected, {}}), c.Want) << c.Name;
  }
}

}  // namespace
}  // namespace tarkel
