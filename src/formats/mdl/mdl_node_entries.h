#pragma once

// Entries every node block shares (ObjectId, Parent, billboarding, the
// DontInherit list, the transform and visibility tracks), read into whichever
// of those fields the node's record has, and the "constant or track" forms of
// node properties.

#include "formats/mdl/mdl_parser.h"

namespace tarkel {

// "DontInherit { Rotation, Translation, Scaling }" with any of the three.
template <class Node>
void ReadDontInherit(MdlParser& parser, Node& node) {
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

// Reads the entry named `word` when it is one every node of this kind has;
// false otherwise.
template <class Node>
bool ReadNodeEntry(MdlParser& parser, Node& node, std::string_view word) {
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
  } else {
    if constexpr (requires { node.VisibilityTrack; }) {
      if (IsWord(word, "Visibility")) {
        node.VisibilityTrack = parser.ReadTrack(1);
        return true;
      }
    }
    if constexpr (requires { node.DontInheritRotation; }) {
      if (IsWord(word, "DontInherit")) {
        ReadDontInherit(parser, node);
        return true;
      }
    }
    if constexpr (requires { node.Billboarded; }) {
      if (IsWord(word, "Billboarded")) return node.Billboarded = true;
      if (IsWord(word, "BillboardedLockX")) return node.BillboardedLockX = true;
      if (IsWord(word, "BillboardedLockY")) return node.BillboardedLockY = true;
      if (IsWord(word, "BillboardedLockZ")) return node.BillboardedLockZ = true;
      if (IsWord(word, "CameraAnchored")) return node.CameraAnchored = true;
    }
    return false;
  }
  return true;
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
