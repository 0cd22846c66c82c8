// Ribbon emitters simulated: how long the strip is, where its edges stand,
// and how it is coloured and textured.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects_fixtures.h"

namespace tarkel::test {
namespace {

TEST(RibbonSimulation, StripHasTwoVerticesPerEdgeEmittedWithinTheLifeSpan) {
  struct Case {
    int32_t Rate;
    float LifeSpan;
    float Seconds;
  };
  const Case cases[] = {{30, 1, 0.5f}, {30, 0.5f, 2}, {60, 0.25f, 1}, {10, 3, 2}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Model model;
    TRibbonEmitter e = QuietRibbonEmitter();
    e.EmissionRate = c.Rate;
    e.LifeSpan = c.LifeSpan;
    model.RibbonEmitters.push_back(e);
    const EffectsGeometry geometry = GeometryAt(model, static_cast<int32_t>(c.Seconds * 1000));
    ASSERT_EQ(geometry.Ribbons().size(), 1u) << "case " << i;
    const RibbonBatch& batch = geometry.Ribbons()[0];
    ASSERT_EQ(batch.Strips.size(), 1u) << "case " << i;
    EXPECT_EQ(batch.Strips[0].Count, batch.Vertices.Count()) << "case " << i;
    EXPECT_NEAR(static_cast<double>(batch.Vertices.Count()),
                2.0 * c.Rate * std::min(c.Seconds, c.LifeSpan), 2)
        << "case " << i;
  }
}

TEST(RibbonSimulation, EdgesReachHeightAboveAndBelowAlongTheNodesY) {
  struct Case {
    EmitterPlacement Placement;
    Vec3 WantAbove;
    Vec3 WantBelow;
  };
  const Case cases[] = {
      {{}, {0, 3, 0}, {0, -2, 0}},
      {{.Pivot = {10, 20, 30}}, {10, 23, 30}, {10, 18, 30}},
      {QuarterTurnAt({1, 1, 1}), {-2, 1, 1}, {3, 1, 1}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Model model;
    TRibbonEmitter e = QuietRibbonEmitter();
    e.EmissionRate = 30;
    e.HeightAbove = 3;
    e.HeightBelow = 2;
    model.RibbonEmitters.push_back(e);
    const EffectsGeometry geometry = GeometryAt(model, 500, PlaceAll(c.Placement));
    ASSERT_EQ(geometry.Ribbons().size(), 1u) << "case " << i;
    const EffectVertices& strip = geometry.Ribbons()[0].Vertices;
    ASSERT_GE(strip.Count(), 4u) << "case " << i;
    for (std::size_t v = 0; v < strip.Count(); ++v) {
      const Vec3 want = v % 2 == 0 ? c.WantAbove : c.WantBelow;
      const Vec3 at = VertexAt(strip, v);
      EXPECT_NEAR(at.x, want.x, 1e-4) << "case " << i << " vertex " << v;
      EXPECT_NEAR(at.y, want.y, 1e-4) << "case " << i << " vertex " << v;
      EXPECT_NEAR(at.z, want.z, 1e-4) << "case " << i << " vertex " << v;
    }
  }
}

TEST(RibbonSimulation, EdgesFallWithAgeAndTextureRunsAlongTheSlotsCell) {
  Model model;
  TRibbonEmitter e = QuietRibbonEmitter();
  e.EmissionRate = 60;
  e.LifeSpan = 2;
  e.Gravity = 10;
  e.Rows = 2;
  e.Columns = 4;
  e.TextureSlot = 5;
  e.Color = {0.25f, 0.5f, 1};  // stored blue, green, red
  e.AlphaStatic = false;
  e.Alpha = static_cast<float>(AddTrack(model, kLinear, 1, {{0, {0}}, {2000, {1}}}));
  model.RibbonEmitters.push_back(e);
  const EffectsGeometry geometry = GeometryAt(model, 1000);
  const EffectVertices& strip = geometry.Ribbons()[0].Vertices;
  ASSERT_EQ(strip.Count(), 120u);
  // The newest edge comes first, the oldest (born at step 1, 59 steps ago) last.
  const float oldestAge = 59.0f / 60;
  EXPECT_NEAR(VertexAt(strip, 0).z, 0, 1e-5);
  EXPECT_NEAR(VertexAt(strip, 119).z, -10 * oldestAge * oldestAge / 2, 1e-4);
  // Cell 5 of the 2 x 4 grid: u from 0.25 to 0.5, v from 0.5 to 1.
  EXPECT_FLOAT_EQ(strip.TexCoords[0], 0.25f);
  EXPECT_NEAR(strip.TexCoords[118 * 2], 0.25f + 0.25f * oldestAge / 2, 1e-6);
  EXPECT_FLOAT_EQ(strip.TexCoords[1], 0.5f);
  EXPECT_FLOAT_EQ(strip.TexCoords[3], 1);
  for (std::size_t v = 0; v < strip.Count(); ++v) {
    EXPECT_NEAR(strip.Colors[v * 4], 1, 1e-6);
    EXPECT_NEAR(strip.Colors[v * 4 + 1], 0.5f, 1e-6);
    EXPECT_NEAR(strip.Colors[v * 4 + 2], 0.25f, 1e-6);
    EXPECT_NEAR(strip.Colors[v * 4 + 3], 0.5f, 1e-6);
  }
}

}  // namespace
}  // namespace tarkel::test
