// The keys a squirting emitter bursts on: those in a step's frames, on the
// sequence's clock or a global sequence's own.

#include "effects/effect_tracks.h"

#include <gtest/gtest.h>

#include "anim/anim_fixtures.h"

namespace tarkel::test {
namespace {

TEST(KeyedSum, CountsTheKeysInTheFramesAfterTheFirstUpToTheLast) {
  Model model;
  model.GlobalSequences = {400};
  const int32_t sequence = AddTrack(model, kLinear, 1, {{100, {3}}, {500, {2}}, {3000, {7}}});
  const int32_t global = AddTrack(model, kLinear, 1, {{100, {1}}, {399, {10}}}, 0);
  const AnimationInterval interval{0, 2000};
  struct Case {
    int32_t Track;
    int64_t After;
    int64_t UpTo;
    float Want;
  };
  const Case cases[] = {
      {sequence, 99, 100, 3},    {sequence, 100, 499, 0}, {sequence, 0, 500, 5},
      {sequence, 2000, 4000, 0},  // a key past the sequence belongs to another
      {global, 0, 100, 1},       {global, 100, 499, 10},  // the loop's own last frame
      {global, 450, 950, 12},    {global, -1, 1200, 33},  // three laps
      {-1, 0, 1000, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_FLOAT_EQ(KeyedSum(model, c.Track, c.After, c.UpTo, interval), c.Want) << "case " << i;
  }
}

}  // namespace
}  // namespace tarkel::test
