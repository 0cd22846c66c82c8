#pragma once

// The fixes some rules offer, each a change of the model that makes the
// rule's findings go away (as far as it can: a sequence that starts where
// another does cannot be clamped), and the tests of a breach that the
// checks and the fixes share, so that a fix mends exactly what is reported.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model.h"

namespace tarkel {

// What part of the model a fix changes, so that the editor keeps exactly
// that for undo.
enum class FixedPart {
  Tracks,                // keys of Model::Controllers, no track added or removed
  Sequences,             // the sequences' intervals
  TexturesAndMaterials,  // textures and materials removed, references renumbered
};

struct CheckFix {
  std::string_view Rule;  // the id of the rule it mends
  FixedPart Part = FixedPart::Tracks;
  // Changes `model`; false when there was nothing to mend.
  bool (*Apply)(Model& model) = nullptr;
};

// Every fix, in the order `check --fix` runs them (materials go before
// textures, so that textures only a removed material used go too).
std::span<const CheckFix> CheckFixes();

// The fix of rule `rule`; nullptr when the rule has none.
const CheckFix* FindCheckFix(std::string_view rule);

// The first frame a track has two keys at, in key order; nothing when none.
std::optional<int32_t> FirstDuplicateFrame(const TController& track);

// A finite quaternion whose length is not 1 (within a rounding of what
// files store); infinite values are another rule's.
bool NeedsNormalising(std::span<const float> quaternion);

// Pairs of sequences (earlier, later by start frame) whose intervals share
// frames; sequences that end before they start are left to their own rule.
std::vector<std::pair<std::size_t, std::size_t>> OverlappingSequences(const Model& model);

// Per texture and per material: whether anything refers to it.
std::vector<bool> UsedTextures(const Model& model);
std::vector<bool> UsedMaterials(const Model& model);

}  // namespace tarkel
