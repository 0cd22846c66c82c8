// What a geoset keeps after a topology edit: no empty lists, no matrix
// group that no vertex uses, and a triangle whenever it has vertices.

#include "edit/geometry/geoset_compaction.h"

#include <gtest/gtest.h>

#include "edit/geometry_support.h"

namespace tarkel {
namespace {

using testing::Mesh;
using testing::WithGroups;
using testing::WithTypes;

// One input geoset and the Faces, FaceTypes, Groups and VertexGroup that CompactGeoset must leave
// in it.
struct CompactionCase {
  const char* Name;
  TGeoset Geoset;
  std::vector<TFace> Faces;
  std::vector<int32_t> FaceTypes;
  std::vector<TFace> Groups;
  std::vector<int32_t> VertexGroup;
};

TEST(GeosetCompactionTest, Cases) {
  // In the first case the empty lists 0 and 2 go with their types 4 and 1, leaving types {4, 0}.
  // In the group case group 1 is unused, so it goes, and vertex groups {2, 0, 2} become {1, 0, 1}
  // as group 2 moves down to 1.
  const std::vector<CompactionCase> cases = {
      {"empty lists go with their types",
       WithTypes(Mesh(3, {{}, {0, 1, 2}, {}, {1}}), {4, 4, 1, 0}),
       {{0, 1, 2}, {1}},
       {4, 0},
       {{0}},
       {0, 0, 0}},
      {"types listed beyond the lists stay",
       WithTypes(Mesh(3, {{}, {0, 1, 2}}), {0, 4, 1}),
       {{0, 1, 2}},
       {4, 1},
       {{0}},
       {0, 0, 0}},
      {"a group no vertex uses goes and the others are renumbered",
       WithGroups(Mesh(3, {{0, 1, 2}}), {{0}, {1}, {2}}, {2, 0, 2}),
       {{0, 1, 2}},
       {},
       {{0}, {2}},
       {1, 0, 1}},
      {"an unskinned geoset keeps its group entries",
       WithGroups(Mesh(3, {{0, 1, 2}}), {}, {3, 3, 3}),
       {{0, 1, 2}},
       {},
       {},
       {3, 3, 3}},
      {"groups stay when no vertex says which it uses",
       WithGroups(Mesh(3, {{0, 1, 2}}), {{0}, {1}}, {}),
       {{0, 1, 2}},
       {},
       {{0}, {1}},
       {}},
      {"vertices without a list get the one triangle",
       WithTypes(Mesh(2, {{}, {}}), {0, 1}),
       {{0, 0, 0}},
       {},
       {{0}},
       {0, 0}},
      {"no vertices, no triangle", Mesh(0, {{}}), {}, {}, {}, {}},
  };
  // Each case is compacted on a copy, so c.Geoset stays the input to compare against.
  for (const CompactionCase& c : cases) {
    TGeoset geoset = c.Geoset;
    CompactGeoset(geoset);
    EXPECT_EQ(geoset.Faces, c.Faces) << c.Name;
    EXPECT_EQ(geoset.FaceTypes, c.FaceTypes) << c.Name;
    EXPECT_EQ(geoset.Groups, c.Groups) << c.Name;
    EXPECT_EQ(geoset.VertexGroup, c.VertexGroup) << c.Name;
    // Compaction may drop lists and groups, but the vertex positions must stay as they were.
    EXPECT_EQ(geoset.Vertices, c.Geoset.Vertices) << c.Name;
  }
}

}  // namespace
}  // namespace tarkel
