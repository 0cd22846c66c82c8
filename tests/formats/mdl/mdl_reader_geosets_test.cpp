// Geosets and geoset animations.

#include <gtest/gtest.h>

#include "formats/mdl/mdl_read_support.h"

namespace tarkel {
namespace {

constexpr const char* kTwoTriangleGeoset = R"(
Geoset {
  Vertices 4 {
    { 0, 0, 0 },
    { 1, 0, 0 },
    { 1, 1, 0 },
    { 0, 1, 2.5 },
  }
  Normals 4 { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, }
  TVertices 4 { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, }
  TVertices 4 { { 0.5, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, }
  VertexGroup { 0, 0, 1, 1, }
  Faces 2 6 {
    Triangles {
      { 0, 1, 2 },
      { 0, 2, 3 },
    }
  }
  Groups 2 3 {
    Matrices { 0 },
    Matrices { 0, 1 },
  }
  MinimumExtent { 0, 0, 0 },
  MaximumExtent { 1, 1, 2.5 },
  BoundsRadius 1.5,
  Anim { MinimumExtent { 0, 0, 0 }, MaximumExtent { 1, 1, 2.5 }, BoundsRadius 2, }
  Anim { MinimumExtent { -1, 0, 0 }, MaximumExtent { 1, 1, 1 }, }
  MaterialID 1,
  SelectionGroup 4,
  LevelOfDetail 0,
  Name "unknown entries are passed over",
  Unselectable,
})";

TEST(MdlReadGeoset, EveryBlockOfAGeoset) {
  const Model model = MustReadModel(kTwoTriangleGeoset);
  ASSERT_EQ(model.Geosets.size(), 1u);
  const TGeoset& g = model.Geosets[0];
  EXPECT_EQ(g.Vertices.size(), 4u);
  EXPECT_EQ(g.Vertices[3], (Vec3{0, 1, 2.5f}));
  EXPECT_EQ(g.Normals.size(), 4u);
  ASSERT_EQ(g.TVertices.size(), 4u);
  EXPECT_EQ(g.TVertices[2], (Vec2{1, 1}));
  ASSERT_EQ(g.ExtraTVertices.size(), 1u);  // a second coordinate set is kept
  EXPECT_EQ(g.ExtraTVertices[0][0], (Vec2{0.5f, 0}));
  EXPECT_EQ(g.VertexGroup, (std::vector<int32_t>{0, 0, 1, 1}));
  // Several triangle lists stay several lists.
  EXPECT_EQ(g.Faces, (std::vector<TFace>{{0, 1, 2}, {0, 2, 3}}));
  EXPECT_EQ(g.Groups, (std::vector<TFace>{{0}, {0, 1}}));
  EXPECT_EQ(g.Extent.MaximumExtent, (Vec3{1, 1, 2.5f}));
  EXPECT_EQ(g.Extent.BoundsRadius, 1.5f);
  ASSERT_EQ(g.Anims.size(), 2u);
  EXPECT_EQ(g.Anims[0].BoundsRadius, 2);
  EXPECT_EQ(g.Anims[1].BoundsRadius, 600);  // an Anim extent without a radius
  EXPECT_EQ(g.Anims[1].MinimumExtent, (Vec3{-1, 0, 0}));
  EXPECT_EQ(g.MaterialID, 1);
  EXPECT_EQ(g.SelectionGroup, 4);
  EXPECT_TRUE(g.Unselectable);
  EXPECT_FALSE(g.Derived.GeometryChanged);
  EXPECT_TRUE(g.Derived.GeosetVisible);
}

TEST(MdlReadGeoset, BlocksInAnyOrderAndVertexGroupsWhenLeftOut) {
  const Model model = MustReadModel(R"(
Geoset {
  MaterialID 2,
  Faces 1 3 { Triangles { { 0, 1, 2 }, } }
  Vertices 3 { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, }
})");
  const TGeoset& g = model.Geosets[0];
  EXPECT_EQ(g.MaterialID, 2);
  EXPECT_EQ(g.Faces, (std::vector<TFace>{{0, 1, 2}}));
  EXPECT_EQ(g.VertexGroup, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(g.Normals.empty());
  EXPECT_EQ(g.SelectionGroup, 0);
  EXPECT_FALSE(g.Unselectable);
}

TEST(MdlReadGeosetAnim, ConstantsInFileOrderAndDropShadow) {
  const Model model = MustReadModel(R"(
GeosetAnim {
  DropShadow,
  static Alpha 0.5,
  static Color { 0.1, 0.2, 0.3 },
  GeosetId 2,
}
GeosetAnim { GeosetId 0, })");
  ASSERT_EQ(model.GeosetAnims.size(), 2u);
  const TGeosetAnim& a = model.GeosetAnims[0];
  EXPECT_TRUE(a.DropShadow);
  EXPECT_EQ(a.Alpha, 0.5f);
  EXPECT_TRUE(a.AlphaStatic);
  EXPECT_EQ(a.Color, (Vec3{0.1f, 0.2f, 0.3f}));
  EXPECT_TRUE(a.ColorStatic && a.ColorGiven);
  EXPECT_EQ(a.GeosetId, 2);
  const TGeosetAnim& b = model.GeosetAnims[1];
  EXPECT_EQ(b.Alpha, 1);
  EXPECT_FALSE(b.ColorGiven);
  EXPECT_FALSE(b.DropShadow);
}

TEST(MdlReadGeosetAnim, AnimatedAlphaAndColorKeepTheKeyCount) {
  const Model model = MustReadModel(R"(
GeosetAnim {
  Alpha 3 { DontInterp, GlobalSeqId 0, 0: 1, 100: 0, 200: 1, }
  Color 2 {
    Hermite,
    0: { 1, 0.5, 0 }, InTan { 1, 2, 3 }, OutTan { 3, 2, 1 },
    9: { 0, 0, 0 }, InTan { 0, 0, 0 }, OutTan { 0, 0, 0 },
  }
})");
  const TGeosetAnim& a = model.GeosetAnims[0];
  EXPECT_FALSE(a.AlphaStatic);
  EXPECT_EQ(a.Alpha, 3);
  EXPECT_EQ(a.AlphaTrack, 0);
  EXPECT_FALSE(a.ColorStatic);
  EXPECT_EQ(a.Color, (Vec3{2, 1, 1}));
  EXPECT_TRUE(a.ColorGiven);
  EXPECT_EQ(a.ColorTrack, 1);
  const TController& alpha = model.Controllers[0];
  EXPECT_EQ(alpha.InterpType(), kDontInterp);
  EXPECT_EQ(alpha.GlobalSeqId, 0);
  EXPECT_EQ(alpha.KeyCount(), 3u);
  const TController& color = model.Controllers[1];
  EXPECT_EQ(color.ComponentCount(), 3);
  EXPECT_EQ(color.Key(0).Value, (std::array<float, 4>{1, 0.5f, 0, 0}));
  EXPECT_EQ(color.Key(0).OutTan, (std::array<float, 4>{3, 2, 1, 0}));
}

}  // namespace
}  // namespace tarkel
