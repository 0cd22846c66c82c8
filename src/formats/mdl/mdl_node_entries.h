#pragma once

// The entries of the node header every node block shares (ObjectId, Parent,
// billboarding, the DontInherit list, the transform tracks), read into the
// record's TNode, with the Visibility track of the kinds that have one, and
// the "constant or track" forms of node properties.

#include "formats/mdl/mdl_parser.h"

namespace tarkel {

// The header's flag entries a kind reads; any other it skips, as a kind
// without a line for a flag has no use for it.
struct NodeFlagEntries {
  bool Billboard = false;    // Billboarded, BillboardedLockX/Y/Z, CameraAnchored
  bool DontInherit = false;  // "DontInherit { ... }"
};
inline constexpr NodeFlagEntries kEveryNodeFlag{true, true};
inline constexpr NodeFlagEntries kInheritanceOnly{false, true};

// "DontInherit { Rotation, Translation, Scaling }" with any of the three.
inline void ReadDontInherit(MdlParser& parser, TNode& node) {
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (IsWord(word.Text, "Rotation")) {
      node.DontInheritRotation = true;
    } else if (IsWord(word.Text, "Translation")) {
      node.DontInheritTranslation = true;
    } else if (IsWord(word.Text, "Scaling")) {
      node.DontInheritScaling = true;
    } else {
      parser.SkipEntry();
    }
  }
}

// Reads the header entry named `word` when it is one this kind has; false
// otherwise.
inline bool ReadNodeHeaderEntry(MdlParser& parser, TNode& node, std::string_view word,
                                NodeFlagEntries flags) {
  if (IsWord(word, "ObjectId")) {
    node.ObjectId = parser.ReadInt();
  } else if (IsWord(word, "Parent")) {
    node.Parent = parser.ReadInt();
  } else if (IsWord(word, "Translation")) {
    node.TranslationTrack = parser.ReadTrack(3);
  } else if (IsWord(word, "Rotation")) {
    node.RotationTrack = parser.ReadTrack(4);
  } else if (IsWord(word, "Scaling")) {
    node.ScalingTrack = parser.ReadTrack(3);
  } else if (flags.DontInherit && IsWord(word, "DontInherit")) {
    ReadDontInherit(parser, node);
  } else if (flags.Billboard) {
    if (IsWord(word, "Billboarded")) return node.Billboarded = true;
    if (IsWord(word, "BillboardedLockX")) return node.BillboardedLockX = true;
    if (IsWord(word, "BillboardedLockY")) return node.BillboardedLockY = true;
    if (IsWord(word, "BillboardedLockZ")) return node.BillboardedLockZ = true;
    if (IsWord(word, "CameraAnchored")) return node.CameraAnchored = true;
    return false;
  } else {
    return false;
  }
  return true;
}

// The header's entries, and the Visibility track of a kind that has one.
template <class Rec>
bool ReadNodeEntry(MdlParser& parser, Rec& rec, std::string_view word, NodeFlagEntries flags = {}) {
  if constexpr (requires { rec.VisibilityTrack; }) {
    if (IsWord(word, "Visibility")) {
      rec.VisibilityTrack = parser.ReadTrack(1);
      return true;
    }
  }
  return ReadNodeHeaderEntry(parser, rec.Node, word, flags);
}

// A float property that is a constant or animated: when animated the field
// holds the index of its track, as a float.
inline void ReadAnimatedFloat(MdlParser& parser, float& value, bool& isStatic) {
  MdlToken first;
  const int32_t track = parser.ReadConstantOrTrack(1, first);
  isStatic = track < 0;
  value = isStatic ? parser.ParseFloat(first) : static_cast<float>(track);
}

// The same for an integer property.
inline void ReadAnimatedInt(MdlParser& parser, int32_t& value, bool& isStatic) {
  MdlToken first;
  const int32_t track = parser.ReadConstantOrTrack(1, first);
  isStatic = track < 0;
  value = isStatic ? parser.ParseInt(first) : track;
}

// A colour that is a constant or animated: when animated its first
// component holds the index of its track.
inline void ReadAnimatedColor(MdlParser& parser, Vec3& color, bool& isStatic) {
  MdlToken countToken;
  const int32_t track = parser.ReadVec3OrTrack(color, countToken);
  isStatic = track < 0;
  if (!isStatic) color.x = static_cast<float>(track);
}

}  // namespace tarkel
