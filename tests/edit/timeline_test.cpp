// The timeline as numbers: ticks, positions, key frames and playback steps,
// including empty, reversed and extreme ranges.

#include "edit/animation/timeline.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarkel {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Timeline, TicksStepATenthOfTheSpanAndStopBeforeTheEnd) {
  struct Case {
    FrameRange Range;
    int32_t Step;
    std::size_t Count;
    int32_t Last;
  };
  // The step is a tenth of the span, rounded down: 3333 / 10 = 333, giving 0, 333, ..., 3330 (11
  // ticks), with 3333 itself left out. A span of 5 gives a tenth below one, so the step is 1 and
  // the ticks are 100 to 104. The full int32 span is 4294967295, a tenth of which is 429496729;
  // the last tick is worked out in int64 to avoid overflow, which gives 2147483642.
  const Case cases[] = {
      {{0, 3333}, 333, 11, 3330},  // 0, 333, … 3330; the edge tick has no label
      {{0, 0}, 1, 1, 0},           // an empty range still shows its start
      {{100, 105}, 1, 5, 104},
      {{kMin, kMax}, 429496729, 11, static_cast<int32_t>(int64_t{kMin} + 10LL * 429496729)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(TickStep(c.Range), c.Step) << "case " << i;
    const std::vector<int32_t> ticks = TickFrames(c.Range);
    ASSERT_EQ(ticks.size(), c.Count) << "case " << i;
    EXPECT_EQ(ticks.front(), c.Range.Start) << "case " << i;
    EXPECT_EQ(ticks.back(), c.Last) << "case " << i;
  }
}

TEST(Timeline, FramesAndPixelsMapBothWaysWithinTheRange) {
  const FrameRange range{1000, 2000};
  // The end frame maps to the full width, so both ends of the range are reachable in pixels.
  EXPECT_EQ(FrameToX(1000, range, 473), 0);
  EXPECT_EQ(FrameToX(2000, range, 473), 473);
  // 500 of 1000 frames at 473 pixels is 236.5, which is expected as 237.
  EXPECT_EQ(FrameToX(1500, range, 473), 237);
  // Going back, 237 of 473 pixels is about 501.06 of 1000 frames, so frame 1501 is expected, one
  // off from the 1500 it came from.
  EXPECT_EQ(XToFrame(237, range, 473), 1501);
  EXPECT_EQ(XToFrame(-50, range, 473), 1000) << "dragged past the left end";
  EXPECT_EQ(XToFrame(900, range, 473), 2000) << "dragged past the right end";
  // An empty range counts as one frame wide instead of dividing by zero.
  EXPECT_EQ(FrameToX(7, {7, 7}, 473), 0);
  EXPECT_EQ(XToFrame(300, {7, 7}, 473), 7);
  // A zero width must not divide by zero either; the result falls back to the range start.
  EXPECT_EQ(XToFrame(10, {kMin, kMax}, 0), kMin);
}

TEST(Timeline, ReversedIntervalsAreShownTurnedRound) {
  // The arguments come end first, and the range is expected with Start at the smaller frame.
  const FrameRange range = NormalisedRange(500, 100);
  EXPECT_EQ(range.Start, 100);
  EXPECT_EQ(range.End, 500);
}

TEST(Timeline, KeyFramesComeFromEveryTrackOnceAndInOrder) {
  Model model;
  TController rotation;
  // Keys are appended out of order (500 before 100) to show that KeyFrames sorts them.
  for (const int32_t frame : {500, 100}) rotation.AppendKey({frame, {}, {}, {}});
  TController alpha;
  // Frame 100 is also a key of the rotation track, and -20 lies before every other key; the result
  // holds 100 once and puts -20 first.
  for (const int32_t frame : {100, 3000, -20}) alpha.AppendKey({frame, {}, {}, {}});
  // The third controller has no keys and adds nothing.
  model.Controllers = {rotation, alpha, TController{}};
  EXPECT_EQ(KeyFrames(model), (std::vector<int32_t>{-20, 100, 500, 3000}));
}

TEST(Timeline, SteppingGoesToTheNearestKeyOrTheRangesEnd) {
  // 9000 lies past the range end of 1000, so it never counts as a next key.
  const std::vector<int32_t> keys = {100, 500, 9000};
  const FrameRange range{0, 1000};
  struct Case {
    int32_t Frame;
    int32_t Previous, Next;
  };
  // From 500 the next key would be 9000, which is past the end, so the step stops at 1000; from
  // 100 and from 0 there is no earlier key, so the step goes to the start, 0.
  const Case cases[] = {{300, 100, 500}, {500, 100, 1000}, {100, 0, 500}, {0, 0, 100}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(PreviousKeyFrame(keys, cases[i].Frame, range), cases[i].Previous) << "case " << i;
    EXPECT_EQ(NextKeyFrame(keys, cases[i].Frame, range), cases[i].Next) << "case " << i;
  }
  // With no keys at all, stepping forward goes straight to the range end.
  EXPECT_EQ(NextKeyFrame({}, 5, {0, 10}), 10);
}

TEST(Timeline, PlaybackWrapsToTheStartPastTheEnd) {
  const FrameRange range{100, 200};
  EXPECT_EQ(AdvancePlayback(range, 100, 10), 110);
  // The end frame itself is still played: 195 + 5 = 200 stays at 200.
  EXPECT_EQ(AdvancePlayback(range, 195, 5), 200);
  // 195 + 10 = 205 is past 200, so playback goes back to the start, 100, rather than to the
  // overshoot of 105.
  EXPECT_EQ(AdvancePlayback(range, 195, 10), 100);
  // kMax - 1 + 10 would overflow int32; the expected 0 is the range start, as in a wrap.
  EXPECT_EQ(AdvancePlayback({0, kMax}, kMax - 1, 10), 0) << "no overflow at the top";
}

}  // namespace
}  // namespace tarkel
