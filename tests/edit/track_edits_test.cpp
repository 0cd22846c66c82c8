// The key editor's edits of one track, without the editor: each edit on a
// small model, and each refusal leaving the model exactly as it was.

#include "edit/animation/track_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "anim/anim_fixtures.h"

namespace tarkel {
namespace {

using test::AddTrack;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Track 0 a Linear translation, 1 a Hermite rotation, 2 a Bezier scalar;
// one global sequence.
Model Fixture() {
  Model model;
  // One global sequence, so 0 is the only valid index, and -1 is accepted as none in the last
  // test.
  model.GlobalSequences = {300};
  // The third argument is the number of floats per key: 3 for the translation, 4 for the rotation
  // and 1 for the scalar.
  AddTrack(model, kLinear, 3, {{0, {0, 0, 0}}, {10, {1, 2, 3}}, {20, {4, 5, 6}}});
  AddTrack(model, kHermite, 4,
           {{0, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
            {50, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}});
  // The Bezier keys' tangents differ from their values at frame 5 (0.5 and 1.5 around 1), so later
  // tests can tell whether tangents moved, were kept or were reset.
  AddTrack(model, kBezier, 1, {{5, {1}, {0.5f}, {1.5f}}, {15, {2}, {2}, {2}}});
  return model;
}

// A key's value without tangents.
KeyInput V(std::vector<float> value) {
  return {std::move(value), {}, {}};
}

std::vector<int32_t> FramesOf(const TController& track) {
  // Copies the track's frames into a vector, so whole key orders can be compared in one
  // expectation.
  return {track.Frames().begin(), track.Frames().end()};
}

TEST(TrackEdits, RefusalsSayWhyAndChangeNothing) {
  using Edit = std::function<std::optional<TrackRefusal>(Model&)>;
  struct Case {
    const char* Name;
    Edit Run;
    TrackRefusal Refusal;
  };
  // 10 is a key of track 0 and 11 is not; the delete is expected to be refused as a whole, so key
  // 10 stays too.
  const std::vector<int32_t> missing = {10, 11};
  const std::vector<int32_t> everyKey = {0, 10, 20};
  // Track 2 has keys only at 5 and 15, so naming 5 twice still names every key and must still be
  // refused as LastKey.
  const std::vector<int32_t> everyKeyTwice = {5, 15, 5};
  const Case cases[] = {
      {"a key of no track", [](Model& m) { return SetTrackKey(m, 3, 0, V({1})); },
       TrackRefusal::NoSuchTrack},
      {"a key of track -1", [](Model& m) { return SetTrackKey(m, -1, 0, V({1})); },
       TrackRefusal::NoSuchTrack},
      {"one float for a translation", [](Model& m) { return SetTrackKey(m, 0, 5, V({1})); },
       TrackRefusal::WrongValueCount},
      {"three floats for a rotation",
       [](Model& m) {
         return SetTrackKey(m, 1, 5, V({0, 0, 1}));
       },
       TrackRefusal::WrongValueCount},
      {"a value not a number",
       [](Model& m) {
         return SetTrackKey(m, 0, 5, V({1, kNaN, 3}));
       },
       TrackRefusal::NotFinite},
      {"an infinite value", [](Model& m) { return SetTrackKey(m, 2, 5, V({kInf})); },
       TrackRefusal::NotFinite},
      {"a zero rotation",
       [](Model& m) {
         return SetTrackKey(m, 1, 5, V({0, 0, 0, 0}));
       },
       TrackRefusal::ZeroRotation},
      {"a zero control rotation",
       [](Model& m) {
         // The tangent slots must be checked as well as the value: here only the in tangent is the
         // zero rotation.
         return SetTrackKey(m, 1, 5, {{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}});
       },
       TrackRefusal::ZeroRotation},
      {"tangents for a Linear track",
       [](Model& m) {
         return SetTrackKey(m, 0, 5, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}});
       },
       TrackRefusal::NoTangents},
      {"one tangent only",
       [](Model& m) {
         // Track 2 is Bezier, so tangents are allowed, but only one of the two is given.
         return SetTrackKey(m, 2, 7, {{1}, {0}, {}});
       },
       TrackRefusal::WrongValueCount},
      {"an infinite tangent",
       [](Model& m) {
         return SetTrackKey(m, 2, 7, {{1}, {0}, {kInf}});
       },
       TrackRefusal::NotFinite},
      {"deleting a frame without a key", [&](Model& m) { return DeleteTrackKeys(m, 0, missing); },
       TrackRefusal::NoSuchKey},
      {"deleting every key", [&](Model& m) { return DeleteTrackKeys(m, 0, everyKey); },
       TrackRefusal::LastKey},
      {"deleting every key, one named twice",
       [&](Model& m) { return DeleteTrackKeys(m, 2, everyKeyTwice); }, TrackRefusal::LastKey},
      {"deleting from no track", [&](Model& m) { return DeleteTrackKeys(m, 9, missing); },
       TrackRefusal::NoSuchTrack},
      {"moving from a frame without a key", [](Model& m) { return MoveTrackKey(m, 0, 5, 6); },
       TrackRefusal::NoSuchKey},
      {"moving onto a key", [](Model& m) { return MoveTrackKey(m, 0, 0, 20); },
       TrackRefusal::FrameTaken},
      {"moving a key of no track", [](Model& m) { return MoveTrackKey(m, 5, 0, 1); },
       TrackRefusal::NoSuchTrack},
      {"interpolating no track", [](Model& m) { return SetTrackInterpolation(m, 3, kLinear); },
       TrackRefusal::NoSuchTrack},
      {"global sequence past the last", [](Model& m) { return SetTrackGlobalSequence(m, 0, 1); },
       TrackRefusal::NoSuchGlobalSequence},
      {"global sequence below none", [](Model& m) { return SetTrackGlobalSequence(m, 0, -2); },
       TrackRefusal::NoSuchGlobalSequence},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture, and its controllers are compared with a second fresh
    // fixture; this only works because Fixture builds the same model every time.
    Model model = Fixture();
    EXPECT_EQ(c.Run(model), c.Refusal) << c.Name;
    EXPECT_EQ(model.Controllers, Fixture().Controllers) << c.Name;
  }
}

TEST(TrackEdits, KeysAreAddedOrReplacedInFrameOrder) {
  Model model = Fixture();
  // These edits add frame 15 between 10 and 20, add -5 before 0, and replace the value at 10.
  ASSERT_EQ(SetTrackKey(model, 0, 15, V({7, 8, 9})), std::nullopt);
  ASSERT_EQ(SetTrackKey(model, 0, -5, V({1, 1, 1})), std::nullopt);
  ASSERT_EQ(SetTrackKey(model, 0, 10, V({0, 0, 0})), std::nullopt);
  const TController& track = model.Controllers[0];
  EXPECT_EQ(FramesOf(track), (std::vector<int32_t>{-5, 0, 10, 15, 20}));
  // Key 3 is frame 15 after the insertions; the fourth slot of a TrackValue stays 0 for a
  // three-float track.
  EXPECT_EQ(track.Key(3).Value, (TrackValue{7, 8, 9, 0}));
  EXPECT_EQ(track.Key(2).Value, (TrackValue{0, 0, 0, 0}));
}

TEST(TrackEdits, RotationsAndTheirControlRotationsAreNormalised) {
  Model model = Fixture();
  // Each part is a single axis with length 2, 3 and 4, so normalising leaves a unit on that same
  // axis; frame 25 falls between the keys at 0 and 50, so the new key is index 1.
  ASSERT_EQ(SetTrackKey(model, 1, 25, {{0, 0, 2, 0}, {0, 3, 0, 0}, {4, 0, 0, 0}}), std::nullopt);
  const TControllerKey key = model.Controllers[1].Key(1);
  EXPECT_EQ(key.Frame, 25);
  EXPECT_EQ(key.Value, (TrackValue{0, 0, 1, 0}));
  EXPECT_EQ(key.InTan, (TrackValue{0, 1, 0, 0}));
  EXPECT_EQ(key.OutTan, (TrackValue{1, 0, 0, 0}));
}

TEST(TrackEdits, TangentsAreTakenAsTypedOrMadeAsSetKeyMakesThem) {
  Model model = Fixture();
  // Typed: both kept as they are.
  ASSERT_EQ(SetTrackKey(model, 2, 5, {{3}, {-1}, {9}}), std::nullopt);
  EXPECT_EQ(model.Controllers[2].Key(0), (TControllerKey{5, {3}, {-1}, {9}}));
  // Not typed: a new Bezier key's control points stand on its value, a
  // replaced one's move with it.
  ASSERT_EQ(SetTrackKey(model, 2, 10, V({4})), std::nullopt);
  // A new key at 10 with no typed tangents gets both control points equal to its value, 4.
  EXPECT_EQ(model.Controllers[2].Key(1), (TControllerKey{10, {4}, {4}, {4}}));
  ASSERT_EQ(SetTrackKey(model, 2, 5, V({4})), std::nullopt);
  // Replacing the value 3 at frame 5 by 4 moves it up by 1, and both control points move with it:
  // -1 becomes 0 and 9 becomes 10.
  EXPECT_EQ(model.Controllers[2].Key(0), (TControllerKey{5, {4}, {0}, {10}}));
}

TEST(TrackEdits, DeletingKeysKeepsTheOthersInOrder) {
  Model model = Fixture();
  // 20 is named twice; a repeat is accepted, and only 10 is left.
  const std::vector<int32_t> frames = {20, 0, 20};
  ASSERT_EQ(DeleteTrackKeys(model, 0, frames), std::nullopt);
  EXPECT_EQ(FramesOf(model.Controllers[0]), (std::vector<int32_t>{10}));
  EXPECT_EQ(model.Controllers[0].Key(0).Value, (TrackValue{1, 2, 3, 0}));
}

TEST(TrackEdits, AMovedKeyTakesItsValueAndTangentsToItsNewPlaceInOrder) {
  Model model = Fixture();
  const TControllerKey moved = model.Controllers[2].Key(0);
  // The key at 5 moves past the one at 15, so it becomes index 1 and keeps its value and tangents.
  ASSERT_EQ(MoveTrackKey(model, 2, 5, 30), std::nullopt);
  EXPECT_EQ(FramesOf(model.Controllers[2]), (std::vector<int32_t>{15, 30}));
  TControllerKey expected = moved;
  expected.Frame = 30;
  EXPECT_EQ(model.Controllers[2].Key(1), expected);
  // A move to -1 places the key before the one at 0.
  ASSERT_EQ(MoveTrackKey(model, 0, 20, -1), std::nullopt);
  EXPECT_EQ(FramesOf(model.Controllers[0]), (std::vector<int32_t>{-1, 0, 10}));
  // Onto its own frame: nothing to do, nothing refused.
  const Model before = model;
  EXPECT_EQ(MoveTrackKey(model, 0, 10, 10), std::nullopt);
  EXPECT_EQ(model.Controllers, before.Controllers);
}

TEST(TrackEdits, InterpolationKeepsFramesAndValuesAndMakesTangentsFlat) {
  struct Case {
    const char* Name;
    int32_t Track;
    InterpolationType To;
    TControllerKey FirstKey;  // after the change
  };
  // FirstKey is looked up by its frame, not taken as key 0: the Bezier-from-Linear case checks the
  // key at 10.
  const Case cases[] = {
      {"Linear to Hermite: zero slopes", 0, kHermite, {0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"Linear to Bezier: control points on the value",
       0,
       kBezier,
       {10, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
      {"Bezier to Hermite: slopes, not control points", 2, kHermite, {5, {1}, {0}, {0}}},
      {"Bezier to none: tangents dropped", 2, kDontInterp, {5, {1}, {}, {}}},
      {"Hermite rotation to Bezier: control rotations on the value",
       1,
       kBezier,
       {50, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}},
      {"Linear to Linear: unchanged", 0, kLinear, {10, {1, 2, 3}, {}, {}}},
  };
  for (const Case& c : cases) {
    Model model = Fixture();
    const TController before = model.Controllers[static_cast<std::size_t>(c.Track)];
    ASSERT_EQ(SetTrackInterpolation(model, c.Track, c.To), std::nullopt) << c.Name;
    const TController& track = model.Controllers[static_cast<std::size_t>(c.Track)];
    EXPECT_EQ(track.InterpType(), c.To) << c.Name;
    // Frames and values must survive every change; only the tangents differ between the cases.
    EXPECT_EQ(FramesOf(track), FramesOf(before)) << c.Name;
    for (std::size_t k = 0; k < track.KeyCount(); ++k) {
      EXPECT_EQ(track.Key(k).Value, before.Key(k).Value) << c.Name;
    }
    const std::size_t at = static_cast<std::size_t>(
        std::find(track.Frames().begin(), track.Frames().end(), c.FirstKey.Frame) -
        track.Frames().begin());
    // Stops the case if the expected frame is not in the track at all, before Key(at) is read.
    ASSERT_LT(at, track.KeyCount()) << c.Name;
    EXPECT_EQ(track.Key(at), c.FirstKey) << c.Name;
  }
}

TEST(TrackEdits, AGlobalSequenceIsAssignedAndTakenAway) {
  Model model = Fixture();
  // Index 0 is the fixture's only global sequence; -1 then takes it away again.
  ASSERT_EQ(SetTrackGlobalSequence(model, 2, 0), std::nullopt);
  EXPECT_EQ(model.Controllers[2].GlobalSeqId, 0);
  ASSERT_EQ(SetTrackGlobalSequence(model, 2, -1), std::nullopt);
  EXPECT_EQ(model.Controllers[2].GlobalSeqId, -1);
}

}  // namespace
}  // namespace tarkel
