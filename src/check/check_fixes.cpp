/*
 * Mends a model in place one rule at a time: each fix takes the Model, changes one part of it and
 * returns whether anything changed. kFixes lists the fixes in run order and is searched by rule
 * id. The tests behind several findings (duplicate frames, non-unit quaternions, overlapping
 * sequences, unreferenced textures and materials) are defined here too, so a finding and its fix
 * decide the same cases. StartOrder's by-start ordering is shared by the overlap report and the
 * clamp. The texture and material removals map every reference through one old-to-new index table
 * before dropping records.
 */
#include "check/check_fixes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "check/track_references.h"

namespace tarkel {

namespace {

// Quaternions in files are floats: 1e-3 of length leaves alone what a
// writer rounding to six or seven digits produces, and flags what changes
// the look (a 1 % scale of the bone's children).
constexpr float kUnitTolerance = 1e-3f;

// The result holds the indices of sequences whose start is not after their end, ordered by start.
// stable_sort keeps file order among equal starts.
std::vector<std::size_t> StartOrder(const Model& model) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < model.Sequences.size(); ++i) {
    const TSequence& s = model.Sequences[i];
    if (s.IntervalStart <= s.IntervalEnd) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return model.Sequences[a].IntervalStart < model.Sequences[b].IntervalStart;
  });
  return order;
}

bool SortKeys(Model& model) {
  bool changed = false;
  for (TController& track : model.Controllers) {
    const auto frames = track.Frames();
    // Sorted tracks are left untouched, so a change is reported only when some track needed it.
    if (std::is_sorted(frames.begin(), frames.end())) continue;
    std::vector<TControllerKey> keys;
    for (std::size_t k = 0; k < track.KeyCount(); ++k) keys.push_back(track.Key(k));
    // Stable: keys at one frame keep their order, which the duplicate fix
    // then relies on to keep the first.
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const TControllerKey& a, const TControllerKey& b) { return a.Frame < b.Frame; });
    // The same number of keys is written back: keys are only moved, never added or lost.
    for (std::size_t k = 0; k < keys.size(); ++k) track.ReplaceKey(k, keys[k]);
    changed = true;
  }
  return changed;
}

bool DropDuplicateKeys(Model& model) {
  bool changed = false;
  for (TController& track : model.Controllers) {
    std::set<int32_t> seen;
    // The index advances only past a kept key, because after an erase the next key has moved into
    // slot k. Frames 0, 10, 10, 20 keep the keys at 0, the first 10, and 20. The frames need not
    // be sorted.
    for (std::size_t k = 0; k < track.KeyCount();) {
      if (seen.insert(track.Frame(k)).second) {
        ++k;
        continue;
      }
      track.EraseKeys(k, k + 1);
      changed = true;
    }
  }
  return changed;
}

bool NormaliseQuaternions(Model& model) {
  bool changed = false;
  for (TController& track : model.Controllers) {
    if (track.ComponentCount() != 4) continue;
    for (std::size_t k = 0; k < track.KeyCount(); ++k) {
      const std::span<float> q = track.Value(k);
      if (!NeedsNormalising(q)) continue;
      // The sum is taken in double so that four squared floats lose little. A key of (0, 0, 0, 2)
      // has length 2 and becomes (0, 0, 0, 1).
      const double length = std::sqrt(double{q[0]} * q[0] + double{q[1]} * q[1] +
                                      double{q[2]} * q[2] + double{q[3]} * q[3]);
      // An all-zero quaternion counts as not unit, since its length is 1 away from 1, yet it
      // cannot be divided by its length.
      if (length < 1e-12) {
        // No direction to keep: the rest pose's rotation.
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
      } else {
        for (float& c : q) c = static_cast<float>(c / length);
      }
      changed = true;
    }
  }
  return changed;
}

bool SwapReversedIntervals(Model& model) {
  bool changed = false;
  for (TSequence& sequence : model.Sequences) {
    // An interval whose start equals its end stays as it is; an interval of 500-100 becomes
    // 100-500.
    if (sequence.IntervalStart <= sequence.IntervalEnd) continue;
    std::swap(sequence.IntervalStart, sequence.IntervalEnd);
    changed = true;
  }
  return changed;
}

// Each sequence ends before the next one by start begins; one that starts
// on the same frame as the next cannot end earlier and is left.
bool ClampOverlaps(Model& model) {
  bool changed = false;
  const std::vector<std::size_t> order = StartOrder(model);
  // Only neighbours in start order are compared. Given 0-1000, 100-200 and 300-400, the first
  // becomes 0-99, and 100-200 already ends before 300.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    TSequence& current = model.Sequences[order[i]];
    const int32_t nextStart = model.Sequences[order[i + 1]].IntervalStart;
    if (nextStart > current.IntervalEnd || nextStart <= current.IntervalStart) continue;
    // The current sequence now ends one frame before the next starts: 0-100 followed by 50-150
    // becomes 0-49.
    current.IntervalEnd = nextStart - 1;
    changed = true;
  }
  return changed;
}

// New indices for the kept entries (-1 for removed ones); an index outside
// the old range stays as it was, still naming nothing.
std::vector<int32_t> Renumbering(const std::vector<bool>& keep) {
  // Kept entries are numbered in order: keep {true, false, true} gives {0, -1, 1}.
  std::vector<int32_t> next(keep.size(), -1);
  int32_t count = 0;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) next[i] = count++;
  }
  return next;
}

void Renumber(int32_t& index, const std::vector<int32_t>& next) {
  // Ids already out of range, -1 included, pass through unchanged.
  if (index >= 0 && static_cast<std::size_t>(index) < next.size()) {
    index = next[static_cast<std::size_t>(index)];
  }
}

// keep needs an entry for each record. Kept records are moved in their order, so their new
// positions match the indices from Renumbering.
template <class Record>
void KeepOnly(std::vector<Record>& records, const std::vector<bool>& keep) {
  std::vector<Record> kept;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (keep[i]) kept.push_back(std::move(records[i]));
  }
  records = std::move(kept);
}

// The track of each texture-id reference is visited once per reference, so one track can be
// visited more than once. A negative Track becomes a huge size_t and is skipped.
template <class Visit>
void ForEachTextureTrack(const Model& model, Visit&& visit) {
  ForEachTrackReference(model, [&](const TrackReference& reference) {
    if (reference.Role == TrackRole::TextureId &&
        static_cast<std::size_t>(reference.Track) < model.Controllers.size()) {
      visit(reference.Track);
    }
  });
}

bool RemoveUnusedTextures(Model& model) {
  const std::vector<bool> used = UsedTextures(model);
  // Nothing is renumbered or removed when every texture is used, which includes a model with no
  // textures.
  if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) return false;
  const std::vector<int32_t> next = Renumbering(used);
  std::set<int32_t> textureTracks;
  // The tracks are collected in a set so that a track referred to by several properties is
  // renumbered only once; a second pass would shift its ids again.
  ForEachTextureTrack(model, [&](int32_t track) { textureTracks.insert(track); });
  for (const int32_t t : textureTracks) {
    TController& track = model.Controllers[static_cast<std::size_t>(t)];
    for (std::size_t k = 0; k < track.KeyCount(); ++k) {
      // Each value is rounded to the nearest id, renumbered and stored back as a whole number.
      // Non-finite values are left for the finite-value rule.
      float& value = track.Value(k)[0];
      if (!std::isfinite(value)) continue;
      auto id = static_cast<int32_t>(std::lround(value));
      Renumber(id, next);
      value = static_cast<float>(id);
    }
  }
  for (TMaterial& material : model.Materials) {
    for (TLayer& layer : material.Layers) {
      Renumber(layer.TextureID, next);
      for (TLayerTexture& texture : layer.Textures) Renumber(texture.TextureID, next);
    }
  }
  for (TParticleEmitter2& emitter : model.ParticleEmitters2) Renumber(emitter.TextureID, next);
  // Records are dropped last, after every reference has its new index.
  KeepOnly(model.Textures, used);
  return true;
}

bool RemoveUnusedMaterials(Model& model) {
  const std::vector<bool> used = UsedMaterials(model);
  if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) return false;
  const std::vector<int32_t> next = Renumbering(used);
  // Geosets and ribbons are the only holders of material ids, matching what UsedMaterials counts.
  for (TGeoset& geoset : model.Geosets) Renumber(geoset.MaterialID, next);
  for (TRibbonEmitter& ribbon : model.RibbonEmitters) Renumber(ribbon.MaterialID, next);
  KeepOnly(model.Materials, used);
  return true;
}

// Keys are sorted before duplicates are dropped, so the key kept at a frame is the first at that
// frame in file order. UsedTextures is recomputed only after RemoveUnusedMaterials has run.
constexpr CheckFix kFixes[] = {
    {"keys-unsorted", FixedPart::Tracks, SortKeys},
    {"key-duplicate-frame", FixedPart::Tracks, DropDuplicateKeys},
    {"quaternion-not-unit", FixedPart::Tracks, NormaliseQuaternions},
    {"sequence-start-after-end", FixedPart::Sequences, SwapReversedIntervals},
    {"sequence-overlap", FixedPart::Sequences, ClampOverlaps},
    {"material-unused", FixedPart::TexturesAndMaterials, RemoveUnusedMaterials},
    {"texture-unused", FixedPart::TexturesAndMaterials, RemoveUnusedTextures},
};

}  // namespace

std::span<const CheckFix> CheckFixes() {
  return kFixes;
}

const CheckFix* FindCheckFix(std::string_view rule) {
  // The search is linear by rule id, and the first entry with that rule wins.
  const auto found = std::find_if(std::begin(kFixes), std::end(kFixes),
                                  [&](const CheckFix& fix) { return fix.Rule == rule; });
  return found == std::end(kFixes) ? nullptr : found;
}

std::optional<int32_t> FirstDuplicateFrame(const TController& track) {
  std::set<int32_t> seen;
  // Frames 0, 10, 5, 10 give 10: the result is the frame of the first key whose frame was already
  // seen, in key order, sorted or not.
  for (const int32_t frame : track.Frames()) {
    if (!seen.insert(frame).second) return frame;
  }
  return std::nullopt;
}

bool NeedsNormalising(std::span<const float> q) {
  // Values of the wrong size, or with a non-finite component, belong to other rules and give
  // false.
  if (q.size() != 4 || !std::all_of(q.begin(), q.end(), [](float c) { return std::isfinite(c); })) {
    return false;
  }
  const double length = std::sqrt(double{q[0]} * q[0] + double{q[1]} * q[1] + double{q[2]} * q[2] +
                                  double{q[3]} * q[3]);
  // With a tolerance of 1e-3, a length of 1.0005 passes and a length of 1.01 needs normalising.
  return std::abs(length - 1) > kUnitTolerance;
}

std::vector<std::pair<std::size_t, std::size_t>> OverlappingSequences(const Model& model) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  const std::vector<std::size_t> order = StartOrder(model);
  // Against the sequence reaching furthest so far: one long sequence
  // overlaps every one that starts inside it.
  std::optional<std::size_t> furthest;
  // Each sequence is paired with at most one earlier sequence, the one reaching furthest so far.
  // For A 0-1000, B 100-500 and C 300-400 the pairs are (A, B) and (A, C).
  for (const std::size_t i : order) {
    const TSequence& sequence = model.Sequences[i];
    // Ends are inclusive, so 0-100 and 100-200 share frame 100 and are paired.
    if (furthest && sequence.IntervalStart <= model.Sequences[*furthest].IntervalEnd) {
      pairs.emplace_back(*furthest, i);
    }
    // Only a strictly later end replaces furthest, so on a tie the earlier sequence stays.
    if (!furthest || sequence.IntervalEnd > model.Sequences[*furthest].IntervalEnd) furthest = i;
  }
  return pairs;
}

std::vector<bool> UsedTextures(const Model& model) {
  std::vector<bool> used(model.Textures.size(), false);
  // Ids outside the table, negative ones included, mark nothing.
  const auto use = [&](int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < used.size())
      used[static_cast<std::size_t>(id)] = true;
  };
  for (const TMaterial& material : model.Materials) {
    for (const TLayer& layer : material.Layers) {
      use(layer.TextureID);
      for (const TLayerTexture& texture : layer.Textures) use(texture.TextureID);
    }
  }
  for (const TParticleEmitter2& emitter : model.ParticleEmitters2) use(emitter.TextureID);
  ForEachTextureTrack(model, [&](int32_t track) {
    const TController& keys = model.Controllers[static_cast<std::size_t>(track)];
    for (std::size_t k = 0; k < keys.KeyCount(); ++k) {
      const float value = keys.Value(k)[0];
      // A texture-track key counts as a use of the texture its rounded value names.
      if (std::isfinite(value)) use(static_cast<int32_t>(std::lround(value)));
    }
  });
  return used;
}

std::vector<bool> UsedMaterials(const Model& model) {
  std::vector<bool> used(model.Materials.size(), false);
  const auto use = [&](int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < used.size())
      used[static_cast<std::size_t>(id)] = true;
  };
  for (const TGeoset& geoset : model.Geosets) use(geoset.MaterialID);
  for (const TRibbonEmitter& ribbon : model.RibbonEmitters) use(ribbon.MaterialID);
  return used;
}

}  // namespace tarkel
