// Which sprite cell an interval shows, and where a cell lies in the texture.

#include "effects/particle_appearance.h"

#include <gtest/gtest.h>

namespace tarkel {
namespace {

TEST(SpriteRun, RunsFromStartToEndRepeatedOverTheSegment) {
  struct Case {
    std::array<int32_t, 3> Interval;
    float Fraction;
    int32_t Cells;
    int32_t Want;
  };
  const Case cases[] = {
      {{0, 3, 1}, 0, 16, 0},       {{0, 3, 1}, 0.49f, 16, 1},  {{0, 3, 1}, 0.99f, 16, 3},
      {{0, 15, 1}, 0.5f, 16, 8},   {{2, 5, 2}, 0.5f, 16, 2},  // the second of two runs just begun
      {{2, 5, 2}, 0.999f, 16, 5},                             // the last cell holds to the end
      {{5, 2, 1}, 0.3f, 16, 4},                               // running backwards
      {{6, 6, 3}, 0.7f, 16, 6},    {{0, 3, 0}, 0.9f, 16, 0},  // no repeat: the start cell stays
      {{0, 40, 1}, 0.99f, 16, 15}, {{-3, -1, 1}, 0.5f, 16, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(SpriteRun(c.Interval, c.Cells).CellAt(c.Fraction), c.Want) << "case " << i;
  }
}

TEST(SpriteCell, CellsFillTheGridRowByRowFromTheTopLeft) {
  const SpriteCellRect rect = SpriteCellRectOf(6, 2, 4);
  EXPECT_FLOAT_EQ(rect.Left, 0.5f);
  EXPECT_FLOAT_EQ(rect.Right, 0.75f);
  EXPECT_FLOAT_EQ(rect.Top, 0.5f);
  EXPECT_FLOAT_EQ(rect.Bottom, 1);
}

}  // namespace
}  // namespace tarkel
