// Sequences and the tracks of keys.

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "check/check_fixes.h"
#include "check/findings.h"
#include "check/track_references.h"

namespace tarkel {

namespace {

// Findings place a sequence by its quoted name alone, so two sequences with one name share a
// place; the duplicate-name finding adds the first one's index to tell them apart.
std::string SequencePlace(const TSequence& sequence) {
  return "sequence " + Quoted(sequence.Name);
}

std::string Interval(const TSequence& sequence) {
  return std::to_string(sequence.IntervalStart) + "-" + std::to_string(sequence.IntervalEnd);
}

std::string KeyPlace(const std::string& owner, int32_t frame) {
  return owner + " key at frame " + std::to_string(frame);
}

// An empty span counts as finite, since all_of holds on no elements.
bool Finite(std::span<const float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Intervals include both ends. A reversed interval matches no frame, so its keys count as outside
// unless another sequence covers them.
bool InSomeSequence(const Model& model, int32_t frame) {
  return std::any_of(model.Sequences.begin(), model.Sequences.end(), [&](const TSequence& s) {
    return frame >= s.IntervalStart && frame <= s.IntervalEnd;
  });
}

// The first finding of each kind per track: one broken track is one thing
// to mend, however many keys it has.
void CheckKeys(const Model& model, const TController& track, const std::string& owner,
               bool holdsTextureIds, FindingList& out) {
  // is_sorted accepts equal neighbours, so repeated frames are left to the duplicate rule rather
  // than reported as unsorted.
  const auto frames = track.Frames();
  if (!std::is_sorted(frames.begin(), frames.end())) {
    // is_sorted_until points at the first key smaller than the one before it: frames 0, 20, 10
    // report frame 10 as coming after 20.
    const auto at = std::is_sorted_until(frames.begin(), frames.end());
    out.Add("keys-unsorted", KeyPlace(owner, *at),
            "comes after the key at frame " + std::to_string(*(at - 1)));
  }
  if (const auto frame = FirstDuplicateFrame(track)) {
    out.Add("key-duplicate-frame", KeyPlace(owner, *frame), "two keys at this frame");
  }
  // A negative id other than -1, or one at or past the table's size, leaves globalKnown false. The
  // track then gets neither key-range check here, and CheckTracks reports the id.
  const bool globalKnown = track.GlobalSeqId >= 0 && static_cast<std::size_t>(track.GlobalSeqId) <
                                                         model.GlobalSequences.size();
  const int32_t duration =
      globalKnown ? model.GlobalSequences[static_cast<std::size_t>(track.GlobalSeqId)] : 0;
  bool valueReported = false;
  bool quaternionReported = false;
  bool outsideReported = false;
  bool pastReported = false;
  bool textureReported = false;
  for (std::size_t k = 0; k < track.KeyCount(); ++k) {
    const int32_t frame = track.Frame(k);
    if (!valueReported &&
        !(Finite(track.Value(k)) && Finite(track.InTan(k)) && Finite(track.OutTan(k)))) {
      valueReported = true;
      out.Add("key-value-not-finite", KeyPlace(owner, frame), "a value or tangent is not finite");
    }
    if (!quaternionReported && track.ComponentCount() == 4 && NeedsNormalising(track.Value(k))) {
      quaternionReported = true;
      const auto q = track.Value(k);
      const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
      out.Add("quaternion-not-unit", KeyPlace(owner, frame), "length " + std::to_string(length));
    }
    // A key on the last frame passes: with a global sequence of 1000 frames, a key at 1000 is fine
    // and one at 1001 is reported.
    if (globalKnown && !pastReported && frame > duration) {
      pastReported = true;
      out.Add("key-past-global-sequence", KeyPlace(owner, frame),
              "global sequence " + std::to_string(track.GlobalSeqId) + " lasts " +
                  std::to_string(duration) + " frames");
    }
    // Only tracks with no global sequence (-1) are measured against the model's sequences, and
    // only when the model has any.
    if (track.GlobalSeqId == -1 && !model.Sequences.empty() && !outsideReported &&
        !InSomeSequence(model, frame)) {
      outsideReported = true;
      out.Add("key-outside-sequences", KeyPlace(owner, frame), "no sequence plays this frame");
    }
    if (holdsTextureIds && !textureReported && !track.Value(k).empty()) {
      const float id = track.Value(k)[0];
      // The test is a negated range test so that NaN, which fails both comparisons, is reported
      // too. With 3 textures, a value of 3 or -1 is reported.
      if (!(id >= 0 && id < static_cast<float>(model.Textures.size()))) {
        textureReported = true;
        out.Add("texture-track-value-out-of-range", KeyPlace(owner, frame),
                "texture " + std::to_string(std::lround(std::isfinite(id) ? id : -1)) + " of " +
                    std::to_string(model.Textures.size()));
      }
    }
  }
}

}  // namespace

// Each sequence is tested alone for its interval and name, then in pairs for overlap. A reversed
// interval gets only the start-after-end finding, because StartOrder keeps it out of the overlap
// pairs.
void CheckSequences(const Model& model, FindingList& out) {
  std::map<std::string, std::size_t> firstNamed;
  for (std::size_t i = 0; i < model.Sequences.size(); ++i) {
    const TSequence& sequence = model.Sequences[i];
    if (sequence.IntervalStart > sequence.IntervalEnd) {
      out.Add("sequence-start-after-end", SequencePlace(sequence),
              "interval " + Interval(sequence));
    } else if (sequence.IntervalStart == sequence.IntervalEnd) {
      out.Add("sequence-zero-length", SequencePlace(sequence), "interval " + Interval(sequence));
    }
    // emplace keeps the first index under a name, and a later repeat fails to insert. For names
    // Stand, Walk, Stand, sequence 2 is reported with "sequence 0 has this name too".
    if (!firstNamed.emplace(sequence.Name, i).second) {
      out.Add("sequence-name-duplicate", SequencePlace(sequence),
              "sequence " + std::to_string(firstNamed[sequence.Name]) + " has this name too");
    }
  }
  for (const auto& [earlier, later] : OverlappingSequences(model)) {
    const TSequence& a = model.Sequences[earlier];
    const TSequence& b = model.Sequences[later];
    // The finding is placed on the later-starting sequence of each pair.
    out.Add("sequence-overlap", SequencePlace(b),
            "interval " + Interval(b) + " overlaps " + SequencePlace(a) + " " + Interval(a));
  }
}

void CheckTracks(const Model& model, FindingList& out) {
  const std::size_t count = model.Controllers.size();
  std::vector<std::string> owner(count);
  std::vector<bool> holdsTextureIds(count, false);
  // The first pass records, for each track index, the place of the first property that refers to
  // it. It also records whether any property uses the track as a texture id. The second pass
  // checks each track once.
  ForEachTrackReference(model, [&](const TrackReference& reference) {
    const auto track = static_cast<std::size_t>(reference.Track);
    // A negative Track becomes a huge size_t in the cast above, so it fails this test too and is
    // reported instead of indexing owner.
    if (track >= count) {
      out.Add("track-out-of-range", reference.Place,
              "track " + std::to_string(reference.Track) + " of " + std::to_string(count));
      return;
    }
    if (owner[track].empty()) owner[track] = reference.Place;
    if (reference.Role == TrackRole::TextureId) holdsTextureIds[track] = true;
  });
  for (std::size_t t = 0; t < count; ++t) {
    const TController& track = model.Controllers[t];
    // An empty owner is what marks a track unused; such tracks are named by their index.
    const std::string place = owner[t].empty() ? "track " + std::to_string(t) : owner[t];
    if (owner[t].empty()) {
      out.Add("track-unused", place, "no property refers to it");
    } else if (track.Empty()) {
      out.Add("track-empty", place, "track " + std::to_string(t) + " has no keys");
    }
    // -1 means no global sequence. Any other negative id, or one at or past the table's size, is
    // reported here.
    if (track.GlobalSeqId != -1 &&
        (track.GlobalSeqId < 0 ||
         static_cast<std::size_t>(track.GlobalSeqId) >= model.GlobalSequences.size())) {
      out.Add("global-sequence-out-of-range", place,
              "global sequence " + std::to_string(track.GlobalSeqId) + " of " +
                  std::to_string(model.GlobalSequences.size()));
    }
    // Every track still has its keys checked, used or not.
    CheckKeys(model, track, place, holdsTextureIds[t], out);
  }
}

}  // namespace tarkel
