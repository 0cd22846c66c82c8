/*
 * Holds the table of every rule the checker knows, in concern order, and answers lookups into it.
 * CheckRules exposes the whole array as a span, and CheckModel sorts findings by each rule's
 * position in it, so moving a row changes the order reports read in. FindCheckRule turns an id
 * string into its row, which FindingList::Add uses to stamp each finding with the row's own id and
 * severity. Rows that end in true are fixable; the rest keep the struct's default false.
 */
#include "check/check_rules.h"

#include <algorithm>

namespace tarkel {

namespace {

// Short names for the three severities, used by the table rows below.
constexpr Severity kError = Severity::Error;
constexpr Severity kWarning = Severity::Warning;
constexpr Severity kNote = Severity::Note;

// Severities follow what modders report of the game: references into
// nothing crash it (geoset animations without a geoset, ribbons without a
// material), while keys outside every sequence and unused textures only
// cost file size.
constexpr CheckRule kRules[] = {
    // The file as a whole.
    {"version-unknown", kError, "the format version is none the game reads"},
    {"version-field-mismatch", kWarning,
     "a field the format version cannot hold (a save leaves it out)"},
    {"name-too-long", kWarning, "a name longer than its 80-byte field (a save cuts it)"},
    {"path-too-long", kWarning, "a file path longer than its 260-byte field (a save cuts it)"},
    // References.
    {"geoset-reference-broken", kError,
     "a triangle, normal, texture coordinate or vertex group past the geoset's vertices"},
    {"geoset-material-out-of-range", kError, "a geoset names a material the model lacks"},
    {"layer-texture-out-of-range", kError, "a layer names a texture the model lacks"},
    {"layer-texture-animation-out-of-range", kError,
     "a layer names a texture animation the model lacks"},
    {"texture-track-value-out-of-range", kError,
     "a layer's texture track switches to a texture the model lacks"},
    {"emitter-texture-out-of-range", kError,
     "a particle emitter 2 names a texture the model lacks"},
    {"ribbon-material-out-of-range", kError, "a ribbon emitter names a material the model lacks"},
    {"geoset-animation-geoset-out-of-range", kError,
     "a geoset animation names a geoset the model lacks"},
    {"geoset-animation-duplicate", kWarning, "two geoset animations animate the same geoset"},
    {"track-out-of-range", kError, "a property names a track the model lacks"},
    {"global-sequence-out-of-range", kError,
     "a track or event names a global sequence the model lacks"},
    {"node-parent-out-of-range", kError, "a node's parent is no node of the model"},
    {"node-parent-cycle", kError, "a node is its own ancestor"},
    {"node-id-duplicate", kError, "two nodes share an object id"},
    {"pivot-missing", kError, "a node's object id has no pivot point"},
    {"matrix-group-node-out-of-range", kError, "a matrix group names no node of the model"},
    {"bone-geoset-out-of-range", kWarning,
     "a bone names a geoset or geoset animation the model lacks"},
    // Sequences.
    {"sequence-start-after-end", kError, "a sequence ends before it starts", true},
    {"sequence-zero-length", kWarning, "a sequence starts and ends on the same frame"},
    {"sequence-overlap", kWarning, "two sequences share frames", true},
    {"sequence-name-duplicate", kWarning, "two sequences share a name"},
    // Tracks and keys.
    {"keys-unsorted", kWarning, "a track's keys are not in frame order", true},
    {"key-duplicate-frame", kWarning, "a track has two keys at one frame", true},
    {"key-value-not-finite", kError, "a key holds an infinite or undefined number"},
    {"quaternion-not-unit", kWarning, "a rotation key is not a unit quaternion", true},
    {"key-outside-sequences", kNote, "a key lies in no sequence's interval"},
    {"key-past-global-sequence", kWarning, "a key lies past its global sequence's duration"},
    {"track-empty", kWarning, "a property's track has no keys"},
    {"track-unused", kNote, "a track no property refers to"},
    // Geometry.
    {"geoset-empty", kError, "a geoset without vertices"},
    {"geoset-no-triangles", kWarning, "a geoset without triangles"},
    {"triangle-list-incomplete", kError, "a triangle list whose length is no multiple of 3"},
    {"vertex-not-finite", kError, "a vertex position is infinite or undefined"},
    {"normal-not-finite", kWarning, "a normal is infinite or undefined"},
    {"texture-coordinate-not-finite", kWarning, "a texture coordinate is infinite or undefined"},
    {"matrix-group-empty", kError, "a matrix group names no node"},
    {"matrix-groups-too-many", kError, "a geoset has more than 256 matrix groups"},
    {"geoset-vertices-too-many", kError, "a geoset has more than 65535 vertices"},
    {"geoset-hd-data-size", kError,
     "a geoset's tangents or skin weights do not match its vertices"},
    {"triangle-degenerate", kNote, "a triangle uses one vertex twice"},
    {"vertex-unused", kNote, "a vertex no triangle uses"},
    // Nodes and emitters.
    {"nodes-too-many", kWarning, "more than 256 nodes"},
    {"origin-ref-missing", kWarning, "a unit model without an \"Origin Ref\" attachment"},
    {"attachment-name-duplicate", kWarning, "two attachments share a name"},
    {"event-object-name-malformed", kWarning,
     "an event object's name is not a type (SND, FPT, SPN, SPL, UBR) and an id"},
    {"collision-shape-vertices", kWarning, "a collision shape has too few vertices for its kind"},
    {"light-type-unknown", kWarning, "a light of no known kind"},
    {"emitter2-rows-columns-zero", kError, "a particle emitter 2 with 0 rows or columns"},
    {"ribbon-rows-columns-zero", kWarning, "a ribbon emitter with 0 rows or columns"},
    {"squirt-without-animated-emission", kWarning,
     "a squirting particle emitter 2 whose emission rate is not animated (it never squirts)"},
    // Materials and textures.
    {"material-no-layers", kWarning, "a material without layers"},
    {"layer-filter-mode-unknown", kWarning, "a layer's filter mode is none the game knows"},
    {"texture-missing", kWarning,
     "a texture file found neither beside the model nor in the game data"},
    {"texture-replaceable-with-path", kWarning,
     "a texture has both a replaceable id and a path (the game uses the id)"},
    {"texture-path-empty", kWarning, "a texture with neither a path nor a replaceable id"},
    {"texture-unused", kWarning, "a texture nothing uses", true},
    {"material-unused", kWarning, "a material no geoset or ribbon uses", true},
};

}  // namespace

// The span covers the whole static array, so it stays valid for the life of the program.
std::span<const CheckRule> CheckRules() {
  return kRules;
}

// A linear scan comparing ids by content; ids must be unique, as a repeated id would always
// resolve to its earlier row.
const CheckRule* FindCheckRule(std::string_view id) {
  const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                  [&](const CheckRule& rule) { return rule.Id == id; });
  // The pointer points into the static table, so callers may keep it.
  return found == std::end(kRules) ? nullptr : found;
}

std::string_view SeverityName(Severity level) {
  switch (level) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  // Reached only for a value outside the three enumerators, such as one cast from an integer,
  // which is named "error".
  return "error";
}

}  // namespace tarkel
