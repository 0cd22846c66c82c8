// A track's keys held column by column: every edit keeps frames, values and
// tangents of one key together, and tangents exist only where the
// interpolation uses them.

#include "model/controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarkel {
namespace {

std::vector<float> Floats(std::span<const float> values) {
  return {values.begin(), values.end()};
}

TController ThreeKeys(int32_t interpType) {
  TController track(interpType, 3);
  for (int32_t k = 0; k < 3; ++k) {
    const float v = static_cast<float>(k);
    track.AppendKey({10 * k, {v, v + 0.5f, v + 0.25f, 99}, {-v, -v, -v, 99}, {v, v, v, 99}});
  }
  return track;
}

TEST(Controller, KeysInsertedAndErasedStayWhole) {
  TController track = ThreeKeys(kHermite);
  track.InsertKey(1, {5, {7, 8, 9}, {1, 2, 3}, {4, 5, 6}});
  ASSERT_EQ(track.KeyCount(), 4u);
  EXPECT_EQ(std::vector<int32_t>(track.Frames().begin(), track.Frames().end()),
            (std::vector<int32_t>{0, 5, 10, 20}));
  EXPECT_EQ(Floats(track.Value(1)), (std::vector<float>{7, 8, 9}));
  EXPECT_EQ(Floats(track.InTan(1)), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(Floats(track.OutTan(2)), (std::vector<float>{1, 1, 1}));
  // Floats beyond the track's components read as 0.
  EXPECT_EQ(track.Key(3).Value, (std::array<float, 4>{2, 2.5f, 2.25f, 0}));

  track.EraseKeys(0, 2);
  ASSERT_EQ(track.KeyCount(), 2u);
  EXPECT_EQ(track.Frame(0), 10);
  EXPECT_EQ(Floats(track.InTan(0)), (std::vector<float>{-1, -1, -1}));
  EXPECT_EQ(Floats(track.Values()), (std::vector<float>{1, 1.5f, 1.25f, 2, 2.5f, 2.25f}));
}

TEST(Controller, TangentsFollowTheInterpolation) {
  struct Case {
    int32_t From;
    int32_t To;
    std::vector<float> InTan;  // of key 2 afterwards; empty = the track holds none
  };
  const Case cases[] = {
      {kLinear, kLinear, {}},
      {kHermite, kLinear, {}},
      {kLinear, kHermite, {0, 0, 0}},        // flat slopes
      {kLinear, kBezier, {2, 2.5f, 2.25f}},  // control points on the value
      {kHermite, kBezier, {-2, -2, -2}},     // kept as they were
      {kDontInterp, kHermite, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TController track = ThreeKeys(c.From);
    track.SetInterpType(c.To);
    EXPECT_EQ(track.InterpType(), c.To);
    EXPECT_EQ(Floats(track.InTan(2)), c.InTan) << c.From << " to " << c.To;
    EXPECT_EQ(track.InTans().size(), c.InTan.empty() ? 0u : 9u);
    EXPECT_EQ(Floats(track.Value(2)), (std::vector<float>{2, 2.5f, 2.25f}));
    // A track that drops its tangents equals one that never had them.
    if (c.InTan.empty()) {
      EXPECT_EQ(track, ThreeKeys(c.To));
    }
  }
}

}  // namespace
}  // namespace tarkel
