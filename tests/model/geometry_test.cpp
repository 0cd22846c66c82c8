/*
 * Tests the derived geometry of geosets. RecomputeNormals averages unit face normals at each
 * vertex. SmoothNormals gives groups of vertices closer than squared distance 3 one shared unit
 * normal. FitGeosetExtents grows the extent to hold every vertex and moves the animation extents
 * by the same amounts. RefreshChangedGeometry redoes normals and extents only for geosets flagged
 * GeometryChanged and then clears the flag. A plain pairwise smoothing is the reference that the
 * faster version must match exactly on a random cloud.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "model/extents.h"
#include "model/geometry_refresh.h"
#include "model/normals.h"

namespace tarkel {
namespace {

void ExpectNear(const Vec3& have, const Vec3& want, const char* what) {
  // The tolerance allows for rounding in the square roots and divisions.
  EXPECT_NEAR(have.x, want.x, 1e-6) << what;
  EXPECT_NEAR(have.y, want.y, 1e-6) << what;
  EXPECT_NEAR(have.z, want.z, 1e-6) << what;
}

TEST(RecomputeNormals, AveragesUnitFaceNormalsPerVertex) {
  // Two triangles meeting at a right angle along the edge 0-1, a vertex used
  // only by a degenerate triangle, one used by nothing, and bad triangles that
  // must be ignored (an index out of range, a trailing incomplete one).
  TGeoset geoset;
  geoset.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {5, 5, 5}, {7, 7, 7}};
  geoset.Normals = {{9, 9, 9}};  // replaced and resized to the vertex count
  // Indices are read three at a time. 0,1,2 and 0,1,3 are the right-angled pair, 4,4,0 has no
  // area, 2,1,99 points out of range, and the trailing 0,1 is incomplete.
  geoset.Faces = {{0, 1, 2, 0, 1, 3}, {4, 4, 0, 2, 1, 99, 0, 1}};
  RecomputeNormals(geoset);
  ASSERT_EQ(geoset.Normals.size(), 6u);
  const float r = 1 / std::sqrt(2.0f);
  // Triangle 0,1,2 gives (1,0,0)×(0,1,0) = (0,0,1), and triangle 0,1,3 gives (1,0,0)×(0,0,-1) =
  // (0,1,0). Their unit sum, normalised, is (0, r, r).
  ExpectNear(geoset.Normals[0], {0, r, r}, "shared corner");
  ExpectNear(geoset.Normals[1], {0, r, r}, "shared corner");
  ExpectNear(geoset.Normals[2], {0, 0, 1}, "upper triangle only");
  ExpectNear(geoset.Normals[3], {0, 1, 0}, "lower triangle only");
  EXPECT_EQ(geoset.Normals[4], (Vec3{0, 0, 0})) << "degenerate triangle only";
  EXPECT_EQ(geoset.Normals[5], (Vec3{0, 0, 0})) << "unused";
}

TEST(RecomputeNormals, NonNumbersBecomeZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TGeoset geoset;
  geoset.Vertices = {{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  geoset.Faces = {{0, 1, 2}};
  RecomputeNormals(geoset);
  // A NaN coordinate makes the face normal NaN, and each vertex's normal must come out as zero
  // instead.
  for (const Vec3& n : geoset.Normals) EXPECT_EQ(n, (Vec3{0, 0, 0}));
}

TEST(SmoothNormals, GreedyGroupsInVertexOrderOverwriteEarlierGroups) {
  // 0 and 2 are close, 1 and 2 are close, 0 and 1 are not, 3 is alone. Vertex 0
  // gives its group's normal to 2; vertex 1 then sums its own normal with 2's
  // (already smoothed) and hands the result to both.
  TGeoset geoset;
  // The squared distances are 1.69 for 0–2, 1.44 for 1–2, 6.25 for 0–1, and 3 is far from all.
  // Group {0, 2} sums to (1, 0, 1). Group {1, 2} sums (0, 1, 0) with the smoothed (r, 0, r),
  // giving (r, 1, r) of length √2. Vertex 3's (0, 0, 2) becomes (0, 0, 1).
  geoset.Vertices = {{0, 0, 0}, {2.5f, 0, 0}, {1.3f, 0, 0}, {10, 0, 0}};
  geoset.Normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 2}};
  SmoothNormals(geoset);
  const float r = 1 / std::sqrt(2.0f);
  ExpectNear(geoset.Normals[0], {r, 0, r}, "first group");
  const float len = std::sqrt(r * r + 1 + r * r);
  ExpectNear(geoset.Normals[1], {r / len, 1 / len, r / len}, "second group");
  ExpectNear(geoset.Normals[2], geoset.Normals[1], "taken over by the second group");
  ExpectNear(geoset.Normals[3], {0, 0, 1}, "alone, scaled to unit length");
}

TEST(SmoothNormals, DistanceLimitIsExclusive) {
  TGeoset geoset;
  // Vertex 0 is squared distance 3 from vertex 1, 0 from vertex 2 and 2.998 from vertex 3. Its
  // group {0, 2, 3} sums to (2, 1, 0). Vertex 1 is then 3 from vertex 2 and 3.996 from vertex 3,
  // so it stays alone.
  geoset.Vertices = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, -0.999f}};
  geoset.Normals = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}};
  SmoothNormals(geoset);
  // Squared distance exactly 3 is not close; 2.998 is.
  ExpectNear(geoset.Normals[0], {2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f), 0}, "0 with 2 and 3");
  ExpectNear(geoset.Normals[1], {0, 1, 0}, "not within reach of 0");
  ExpectNear(geoset.Normals[2], geoset.Normals[0], "group of 0");
}

// The plain algorithm: every vertex compared with every later one.
void SmoothNormalsPairwise(const std::vector<Vec3>& vertices, std::vector<Vec3>& normals) {
  std::vector<bool> done(vertices.size(), false);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // A vertex already given a group normal starts no group of its own. The inner loop still pulls
    // it into later groups, which gives the overwriting shown in the earlier test.
    if (done[i]) continue;
    std::vector<std::size_t> group{i};
    for (std::size_t j = i + 1; j < vertices.size(); ++j) {
      const float dx = vertices[i].x - vertices[j].x;
      const float dy = vertices[i].y - vertices[j].y;
      const float dz = vertices[i].z - vertices[j].z;
      if (dx * dx + dy * dy + dz * dz < 3.0f) group.push_back(j);
    }
    Vec3 sum{0, 0, 0};
    for (const std::size_t j : group) {
      sum.x += normals[j].x;
      sum.y += normals[j].y;
      sum.z += normals[j].z;
    }
    // The sum is taken in float and normalised in double.
    const double x = sum.x, y = sum.y, z = sum.z;
    double length = std::sqrt(x * x + y * y + z * z);
    // A zero sum would divide by zero, so length 1 keeps the normal at zero instead.
    if (length == 0) length = 1;
    const auto unit = [length](double v) {
      // A quotient that is NaN is stored as 0.
      return std::isnan(v / length) ? 0.0f : static_cast<float>(v / length);
    };
    for (const std::size_t j : group) {
      normals[j] = {unit(x), unit(y), unit(z)};
      done[j] = true;
    }
  }
}

TEST(SmoothNormals, GridGivesExactlyThePairwiseResult) {
  // A cloud with many coincident and nearly coincident points, points on the
  // grid's cell borders, far-away and non-finite points.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-12, 12);
  std::uniform_real_distribution<float> jitter(-0.9f, 0.9f);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<Vec3> vertices;
  for (int i = 0; i < 2500; ++i) {
    switch (i % 5) {
      case 0:
        vertices.push_back({coordinate(random), coordinate(random), coordinate(random)});
        break;
      case 1:  // a copy of an earlier point
        vertices.push_back(vertices[random() % vertices.size()]);
        break;
      case 2: {  // next to an earlier point
        Vec3 v = vertices[random() % vertices.size()];
        vertices.push_back({v.x + jitter(random), v.y + jitter(random), v.z});
        break;
      }
      case 3:  // on cell borders
        vertices.push_back({2.0f * static_cast<float>(random() % 9) - 8, 1.999f,
                            static_cast<float>(random() % 5) * 0.866f});
        break;
      default:
        // Rounded coordinates give exact integer distances between points.
        vertices.push_back({std::round(coordinate(random)), 0, std::round(coordinate(random))});
    }
  }
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite minus infinite is NaN, and a NaN distance is never below 3, so equal infinite points
  // do not group. The points at 3e9 are 1 apart in y and must group.
  vertices.push_back({inf, 0, 0});
  vertices.push_back({inf, 0, 0});
  vertices.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  vertices.push_back({3e9f, 0, 0});
  vertices.push_back({3e9f, 1, 0});
  vertices.push_back({-3e9f, 0, 0});
  std::vector<Vec3> normals;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    normals.push_back({unit(random), unit(random), unit(random)});
  }
  std::vector<Vec3> want = normals;
  SmoothNormalsPairwise(vertices, want);
  SmoothNormals(vertices, normals);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Floats are compared exactly, not nearly: the faster version must give the pairwise result
    // bit for bit.
    ASSERT_EQ(normals[i], want[i]) << "vertex " << i;
  }
}

TEST(FitGeosetExtents, ExtentThatHoldsEveryVertexStaysUnchanged) {
  TGeoset geoset;
  geoset.Vertices = {{-1, -2, -3}, {1, 2, 3}};
  // The extent already holds both vertices. Its radius of 123 and the animation extent stay as
  // given, with nothing recomputed.
  geoset.Extent = {{-1, -2, -3}, {4, 4, 4}, 123};
  geoset.Anims = {{{-5, -5, -5}, {5, 5, 5}, 77}};
  const TGeoset before = geoset;
  FitGeosetExtents(geoset);
  EXPECT_EQ(geoset, before);
}

TEST(FitGeosetExtents, GrowsExtentAndMovesAnimsByTheSameAmounts) {
  TGeoset geoset;
  geoset.Vertices = {{-2, 0, 0}, {0, 3, 0}, {0, 0, 0.5f}};
  geoset.Extent = {{-1, -1, -1}, {1, 1, 1}, 0};
  geoset.Anims = {{{-1, 0, 0}, {2, 2, 2}, 600}};
  // The vertex bounds widen the minimum x from -1 to -2 and the maximum y from 1 to 3. The
  // animation extent moves by the same -1 and +2. Each radius becomes its box's diagonal: (3, 4,
  // 2) gives √29, and (4, 4, 2) gives 6.
  FitGeosetExtents(geoset);
  EXPECT_EQ(geoset.Extent.MinimumExtent, (Vec3{-2, -1, -1}));
  EXPECT_EQ(geoset.Extent.MaximumExtent, (Vec3{1, 3, 1}));
  EXPECT_FLOAT_EQ(geoset.Extent.BoundsRadius, std::sqrt(9.0f + 16 + 4));  // full diagonal
  EXPECT_EQ(geoset.Anims[0].MinimumExtent, (Vec3{-2, 0, 0}));
  EXPECT_EQ(geoset.Anims[0].MaximumExtent, (Vec3{2, 4, 2}));
  EXPECT_FLOAT_EQ(geoset.Anims[0].BoundsRadius, std::sqrt(16.0f + 16 + 4));
}

TEST(FitGeosetExtents, VertexBoundsStartAtAThousand) {
  // A geoset wholly beyond 1000 on x: its computed minimum is 1000.
  TGeoset geoset;
  geoset.Vertices = {{1500, 0, 0}, {2000, 0, 0}};
  geoset.Extent = {{1200, 0, 0}, {1800, 0, 0}, 0};
  // The vertex minimum is min(1000, 1500) = 1000, and min(1200, 1000) keeps the extent minimum at
  // 1000.
  FitGeosetExtents(geoset);
  EXPECT_EQ(geoset.Extent.MinimumExtent, (Vec3{1000, 0, 0}));
  EXPECT_EQ(geoset.Extent.MaximumExtent, (Vec3{2000, 0, 0}));
}

TEST(RefreshChangedGeometry, TouchesOnlyEditedGeosetsAndClearsTheirFlag) {
  Model model;
  TGeoset geoset;
  geoset.Vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  geoset.Faces = {{0, 1, 2}};
  geoset.Normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  model.Geosets = {geoset, geoset};
  model.Geosets[1].Derived.GeometryChanged = true;
  RefreshChangedGeometry(model);
  // Geoset 0 is unflagged, so it keeps its normals even though they do not match its face.
  EXPECT_EQ(model.Geosets[0], geoset);
  EXPECT_FALSE(model.Geosets[1].Derived.GeometryChanged);
  // Geoset 1 is flagged, and its face in the z = 0 plane gets the normal (0, 0, 1).
  for (const Vec3& n : model.Geosets[1].Normals) EXPECT_EQ(n, (Vec3{0, 0, 1}));
  EXPECT_EQ(model.Geosets[1].Extent.MaximumExtent, (Vec3{10, 10, 0}));
}

}  // namespace
}  // namespace tarkel
