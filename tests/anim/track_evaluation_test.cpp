#include "anim/track_evaluation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/anim_fixtures.h"

namespace tarkel {
namespace {

using test::AddTrack;
using test::AxisAngle;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

constexpr float kTolerance = 1e-5f;

MATCHER_P(QuaternionNear, expected, "") {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(arg[i] - expected[i]) > 1e-5f) return false;
  }
  return true;
}

TEST(EvaluateTrack, DefaultsPerKind) {
  const Model empty;
  struct Case {
    TrackKind Kind;
    TrackValue Want;
  };
  for (const Case& c : std::vector<Case>{{TrackKind::kScalar, {1, 1, 1, 0}},
                                         {TrackKind::kVisibility, {1, 1, 1, 0}},
                                         {TrackKind::kRotation, {0, 0, 0, 1}},
                                         {TrackKind::kTranslation, {0, 0, 0, 0}},
                                         {TrackKind::kScaling, {1, 1, 1, 0}}}) {
    // A track index that names no track gives the default too.
    EXPECT_EQ(EvaluateTrack(empty, 0, 5, c.Kind, kWholeTimeline), c.Want);
    EXPECT_EQ(DefaultTrackValue(c.Kind), c.Want);
  }
}

TEST(EvaluateTrack, LinearScalarAndTheIntervalRules) {
  Model model;
  const int32_t track = AddTrack(model, kLinear, 1, {{0, {0}}, {10, {10}}, {30, {30}}});
  struct Case {
    int32_t Frame, RangeStart, RangeEnd;
    float Want;
  };
  const std::vector<Case> cases{
      {4, 0, 100, 4},    // between keys
      {0, 0, 100, 0},    // on a key
      {10, 0, 100, 10},  // on a key
      {20, 0, 100, 20},  // between the second and third key
      {40, 0, 100, 30},  // after the last key: its value holds
      {-1, 0, 100, 1},   // before the first key: the scalar default
      {7, 5, 100, 1},    // left key before the interval belongs to another sequence
      {40, 35, 100, 1},  // so does a last key before it
      {15, 0, 20, 10},   // right key after the interval: no blending towards it
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const float have =
        EvaluateTrack(model, track, c.Frame, TrackKind::kScalar, {c.RangeStart, c.RangeEnd})[0];
    EXPECT_NEAR(have, c.Want, kTolerance) << "case " << i << ": frame " << c.Frame;
  }
}

TEST(EvaluateTrack, DontInterpStepsAndVisibilityAlwaysSteps) {
  Model model;
  const int32_t stepped = AddTrack(model, kDontInterp, 1, {{0, {5}}, {10, {9}}});
  for (int32_t frame = 0; frame < 10; ++frame) {
    EXPECT_EQ(EvaluateTrack(model, stepped, frame, TrackKind::kScalar, kWholeTimeline)[0], 5)
        << "frame " << frame;
  }
  EXPECT_EQ(EvaluateTrack(model, stepped, 10, TrackKind::kScalar, kWholeTimeline)[0], 9);

  const int32_t linear = AddTrack(model, kLinear, 1, {{0, {0}}, {10, {1}}});
  EXPECT_EQ(EvaluateTrack(model, linear, 9, TrackKind::kVisibility, kWholeTimeline)[0], 0);
  EXPECT_EQ(EvaluateTrack(model, linear, 10, TrackKind::kVisibility, kWholeTimeline)[0], 1);
}

TEST(EvaluateTrack, GlobalSequenceRunsOnItsOwnLoop) {
  Model model;
  model.GlobalSequences = {100};
  const int32_t track = AddTrack(model, kLinear, 1, {{0, {0}}, {100, {100}}}, 0);
  const AnimationInterval laterSequence{3000, 3500};
  EXPECT_NEAR(EvaluateTrack(model, track, 250, TrackKind::kScalar, kWholeTimeline)[0], 50,
              kTolerance);
  // The shown sequence's interval does not hide the loop's own keys.
  EXPECT_NEAR(EvaluateTrack(model, track, 3250, TrackKind::kScalar, laterSequence)[0], 50,
              kTolerance);
  EXPECT_NEAR(EvaluateTrack(model, track, -30, TrackKind::kScalar, kWholeTimeline)[0], 70,
              kTolerance);

  // A global sequence id that names none: the track runs on the sequence timeline.
  model.Controllers[track].GlobalSeqId = 7;
  EXPECT_NEAR(EvaluateTrack(model, track, 50, TrackKind::kScalar, kWholeTimeline)[0], 50,
              kTolerance);
  EXPECT_EQ(EvaluateTrack(model, track, 250, TrackKind::kScalar, kWholeTimeline)[0], 100);

  // A loop of no frames holds the track at frame 0, whatever the frame shown.
  model.GlobalSequences = {0};
  model.Controllers[track].GlobalSeqId = 0;
  model.Controllers[track].ReplaceKey(0, {0, {7}});
  for (const int32_t frame : {0, 60, -5, 4000}) {
    EXPECT_EQ(EvaluateTrack(model, track, frame, TrackKind::kScalar, kWholeTimeline)[0], 7);
  }
}

TEST(EvaluateTrack, HermiteAndBezierFollowTheirCubics) {
  // Values 1 -> 3 over frames 0..4, left OutTan 2, right InTan -1; frame 1 is t = 1/4.
  //   Hermite: 1(2t^3-3t^2+1) + 2(t^3-2t^2+t) - 1(t^3-t^2) + 3(-2t^3+3t^2)
  //          = 0.84375 + 0.28125 + 0.046875 + 0.46875 = 1.640625
  //   Bezier:  1(1-t)^3 + 2*3t(1-t)^2 - 1*3t^2(1-t) + 3t^3
  //          = 0.421875 + 0.84375 - 0.140625 + 0.046875 = 1.171875
  // At t = 1/2 Hermite gives 0.5 + 0.25 + 0.125 + 1.5 = 2.375.
  Model model;
  const int32_t hermite =
      AddTrack(model, kHermite, 3,
               {{0, {1, 10, 0}, {}, {2, 0, 0}}, {4, {3, 10, 0}, {-1, 0, 0}, {}}, {8, {0, 0, 0}}});
  const int32_t bezier = AddTrack(model, kBezier, 1, {{0, {1}, {}, {2}}, {4, {3}, {-1}, {}}});
  EXPECT_THAT(EvaluateTrack(model, hermite, 1, TrackKind::kTranslation, kWholeTimeline),
              Pointwise(FloatNear(kTolerance), TrackValue{1.640625f, 10, 0, 0}));
  EXPECT_NEAR(EvaluateTrack(model, hermite, 2, TrackKind::kTranslation, kWholeTimeline)[0], 2.375,
              kTolerance);
  EXPECT_NEAR(EvaluateTrack(model, bezier, 1, TrackKind::kScalar, kWholeTimeline)[0], 1.171875,
              kTolerance);
  // The curves pass through the keys.
  EXPECT_EQ(EvaluateTrack(model, bezier, 4, TrackKind::kScalar, kWholeTimeline)[0], 3);
  EXPECT_NEAR(HermiteCurve(1, 2, -1, 3, 1), 3, kTolerance);
  EXPECT_NEAR(BezierCurve(1, 2, -1, 3, 0), 1, kTolerance);
}

TEST(EvaluateTrack, LinearRotationIsSphericalAndNormalised) {
  Model model;
  const int32_t track = AddTrack(model, kLinear, 4, {{0, {0, 0, 0, 1}}, {10, {0, 0, 1, 0}}});
  const float half = std::sqrt(0.5f);
  EXPECT_THAT(EvaluateTrack(model, track, 5, TrackKind::kRotation, kWholeTimeline),
              QuaternionNear(Quaternion{0, 0, half, half}));
  // A quarter of the way along a half turn is an eighth of a turn.
  EXPECT_THAT(EvaluateTrack(model, track, 2, TrackKind::kRotation, kWholeTimeline),
              QuaternionNear(AxisAngle(0, 0, 1, 36)));

  // q and -q are one rotation: the blend stays at q.
  const Quaternion q = AxisAngle(0.6f, 0, 0.8f, 70);
  const int32_t negated = AddTrack(model, kLinear, 4, {{0, q}, {10, {-q[0], -q[1], -q[2], -q[3]}}});
  for (const int32_t frame : {1, 5, 9}) {
    EXPECT_THAT(EvaluateTrack(model, negated, frame, TrackKind::kRotation, kWholeTimeline),
                QuaternionNear(q))
        << "frame " << frame;
  }

  // An unnormalised key comes back unit length.
  const int32_t long_key = AddTrack(model, kLinear, 4, {{0, {0, 0, 0, 2}}});
  EXPECT_THAT(EvaluateTrack(model, long_key, 0, TrackKind::kRotation, kWholeTimeline),
              ElementsAre(0, 0, 0, 1));
}

TEST(EvaluateTrack, HermiteRotationIsSphericalCubic) {
  // From identity to a quarter turn about z with both control rotations at the
  // identity: at t = 1/2 the arc gives 45 degrees, the controls 0, and the
  // cubic blends them halfway (2t(1-t) = 1/2): 22.5 degrees.
  Model model;
  const Quaternion quarter = AxisAngle(0, 0, 1, 90);
  const int32_t track = AddTrack(
      model, kHermite, 4, {{0, {0, 0, 0, 1}, {}, {0, 0, 0, 1}}, {10, quarter, {0, 0, 0, 1}}});
  EXPECT_THAT(EvaluateTrack(model, track, 5, TrackKind::kRotation, kWholeTimeline),
              QuaternionNear(AxisAngle(0, 0, 1, 22.5f)));

  // Controls equal to the keys: the cubic is the plain arc.
  const int32_t plain =
      AddTrack(model, kBezier, 4, {{0, {0, 0, 0, 1}, {}, {0, 0, 0, 1}}, {10, quarter, quarter}});
  EXPECT_THAT(EvaluateTrack(model, plain, 4, TrackKind::kRotation, kWholeTimeline),
              QuaternionNear(AxisAngle(0, 0, 1, 36)));
}

TEST(EvaluateTrack, DuplicateAndUnsortedKeysStayFinite) {
  Model model;
  const int32_t duplicate = AddTrack(model, kLinear, 1, {{5, {1}}, {5, {3}}, {10, {5}}});
  EXPECT_EQ(EvaluateTrack(model, duplicate, 5, TrackKind::kScalar, kWholeTimeline)[0], 1);
  EXPECT_NEAR(EvaluateTrack(model, duplicate, 6, TrackKind::kScalar, kWholeTimeline)[0], 3.4f,
              kTolerance);
  const int32_t unsorted = AddTrack(model, kHermite, 1, {{0, {1}}, {20, {2}}, {10, {3}}, {5, {4}}});
  for (int32_t frame = -5; frame <= 25; ++frame) {
    EXPECT_TRUE(std::isfinite(
        EvaluateTrack(model, unsorted, frame, TrackKind::kScalar, kWholeTimeline)[0]));
  }
}

}  // namespace
}  // namespace tarkel
