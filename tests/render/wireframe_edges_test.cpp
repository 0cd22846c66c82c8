#include "render/wireframe_edges.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarkel {
namespace {

using Edges = std::vector<std::pair<int32_t, int32_t>>;

// Two triangles sharing the edge 1–2: (0, 1, 2) and (2, 1, 3).
TGeoset Quad() {
  TGeoset geoset;
  geoset.Vertices.resize(4);
  geoset.Faces.push_back({0, 1, 2, 2, 1, 3});
  return geoset;
}

std::vector<char> Hidden(std::initializer_list<int> vertices) {
  std::vector<char> hidden(4, 0);
  for (const int v : vertices) hidden[static_cast<std::size_t>(v)] = 1;
  return hidden;
}

TEST(WireframeEdges, DrawsEverySharedEdgeOnce) {
  EXPECT_EQ(WireframeEdges(Quad(), {}), (Edges{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(WireframeEdges, NoEdgeStartsAtAHiddenVertex) {
  struct Case {
    std::initializer_list<int> HiddenVertices;
    Edges Expected;
  };
  const Case cases[] = {
      // 0 hidden: 0→1 goes, 2→0 stays (it starts at 2).
      {{0}, {{0, 2}, {1, 2}, {1, 3}, {2, 3}}},
      // 1 hidden: 1→2 of the first and 1→3 of the second go; 2→1 keeps 1–2.
      {{1}, {{0, 1}, {0, 2}, {1, 2}, {2, 3}}},
      // The first triangle's corners all hidden: only 3→2 remains of it all.
      {{0, 1, 2}, {{2, 3}}},
      {{0, 1, 2, 3}, {}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(WireframeEdges(Quad(), Hidden(cases[i].HiddenVertices)), cases[i].Expected)
        << "case " << i;
  }
}

TEST(WireframeEdges, SkipsBrokenCornersAndZeroLengthEdges) {
  TGeoset geoset = Quad();
  geoset.Faces = {{0, 1, 9}, {0, 0, 3, -1, 2, 3}, {1, 2}};
  EXPECT_EQ(WireframeEdges(geoset, {}), (Edges{{0, 3}}));
}

}  // namespace
}  // namespace tarkel
