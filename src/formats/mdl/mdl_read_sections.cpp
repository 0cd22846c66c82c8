// Sections with a count in their head: Sequences, GlobalSequences, Textures,
// Materials (with their layers), TextureAnims and PivotPoints.

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "formats/mdl/mdl_blocks.h"

namespace tarkel {

namespace {

// The count after a section keyword; some tools leave it out.
std::optional<int64_t> ReadSectionCount(MdlParser& parser) {
  // An opening brace right after the keyword means the count was left out; the empty result later
  // stops any count comparison.
  if (parser.PeekIs(MdlTokenKind::OpenBrace)) return std::nullopt;
  MdlToken countToken;
  return parser.ReadCount(countToken);
}

void NoteSectionCount(std::vector<ReadNotice>& notices, std::string_view section,
                      std::optional<int64_t> announced, std::size_t found) {
  // Only an announced count is compared, so a section head without a number never gives a notice.
  if (announced) NoteCount(notices, section, *announced, found);
}

// Reads an optional name, then the braced entries. If the block does not open, the sequence comes
// back holding at most its name. Extent keywords go to ReadExtentEntry, and any other unknown
// entry is skipped.
TSequence ReadSequence(MdlParser& parser) {
  TSequence sequence;
  sequence.Name = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return sequence;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Interval")) {
      int32_t interval[2] = {0, 0};
      parser.ReadInts(interval, 2);
      sequence.IntervalStart = interval[0];
      sequence.IntervalEnd = interval[1];
    } else if (IsWord(w, "NonLooping")) {
      sequence.NonLooping = true;
    } else if (IsWord(w, "Rarity")) {
      sequence.Rarity = parser.ReadFloat();
    } else if (IsWord(w, "MoveSpeed")) {
      sequence.MoveSpeed = parser.ReadFloat();
    } else if (!ReadExtentEntry(parser, sequence.Extent, w)) {
      parser.SkipEntry();
    }
  }
  return sequence;
}

TTexture ReadBitmap(MdlParser& parser) {
  TTexture texture;
  if (!parser.OpenBlock()) return texture;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Image")) {
      texture.Image = parser.ReadString();
    } else if (IsWord(w, "ReplaceableId")) {
      texture.ReplaceableId = parser.ReadInt();
    } else if (IsWord(w, "WrapWidth")) {
      texture.WrapWidth = true;
    } else if (IsWord(w, "WrapHeight")) {
      texture.WrapHeight = true;
    } else {
      parser.SkipEntry();
    }
  }
  return texture;
}

// Each name is tried with IsWord in table order and the first match gives the mode.
int32_t FilterModeNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, int32_t> kModes[] = {
      {"None", kFilterNone},
      {"Transparent", kFilterTransparent},
      {"Blend", kFilterBlend},
      {"Additive", kFilterAdditive},
      {"AddAlpha", kFilterAddAlpha},
      {"Modulate", kFilterModulate},
      {"Modulate2x", kFilterModulate2x},
  };
  for (const auto& [word, mode] : kModes) {
    if (IsWord(name, word)) return mode;
  }
  // An unknown mode name gives 0 with no error or notice.
  return 0;  // unrecognised
}

// The texture slots of a version-1100 layer by the words one dialect gives
// them, in slot order.
constexpr std::string_view kSlotTextureWords[] = {
    "DiffuseTextureID",  "NormalTextureID",    "ORMTextureID",
    "EmissiveTextureID", "TeamColorTextureID", "ReflectionsTextureID",
};

// The shader kind a layer names in the dialect that gives shader names.
int32_t ShaderTypeNamed(std::string_view name) {
  // Compares exactly with ==, unlike the keyword matching with IsWord; every other shader name,
  // including an empty one, gives 0.
  return name == "Shader_HD_DefaultUnit" ? 1 : 0;
}

// A property held beside its own track: the constant, or the track.
void ReadBeside(MdlParser& parser, float& value, bool& isStatic, int32_t& track) {
  // ReadConstantOrTrack returns a negative value for a constant, whose text is left in `first`,
  // and otherwise the index of the track it read. In the track case `value` keeps what it held.
  MdlToken first;
  const int32_t read = parser.ReadConstantOrTrack(1, first);
  isStatic = read < 0;
  if (isStatic) {
    value = parser.ParseFloat(first);
  } else {
    track = read;
  }
}

// `constant` starts as the current value and is copied back only when ReadVec3OrTrack reports a
// constant; for a track only the index is stored.
void ReadBesideColour(MdlParser& parser, Vec3& value, bool& isStatic, int32_t& track) {
  MdlToken countToken;
  Vec3 constant = value;
  const int32_t read = parser.ReadVec3OrTrack(constant, countToken);
  isStatic = read < 0;
  if (isStatic) {
    value = constant;
  } else {
    track = read;
  }
}

// One texture of a layer's list, whose id (a constant, or a track) was just
// read.
TLayerTexture LayerTexture(MdlParser& parser, int32_t track, const MdlToken& first, int32_t slot) {
  TLayerTexture texture;
  texture.Slot = slot;
  // A non-negative index means the id was animated; the texture then refers to that track.
  if (track >= 0) {
    // MDL has no line for the id stored beside the track: 0, as MDX writes
    // beside a layer's texture track.
    texture.TextureTrack = track;
    texture.TextureID = 0;
  } else {
    texture.TextureID = parser.ParseInt(first);
  }
  return texture;
}

// Reads one Layer block. Flags are set by their bare keywords, and values come from the entries
// that name them. Texture ids can arrive as a plain TextureID line, as a slotted "TextureID id <=
// slot" line, or under one of the slot words, and the last two forms add to the Textures list.
TLayer ReadLayer(MdlParser& parser) {
  TLayer layer;
  if (!parser.OpenBlock()) return layer;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "FilterMode")) {
      const MdlToken mode = parser.Next();
      if (mode.Kind == MdlTokenKind::Word) {
        layer.FilterMode = FilterModeNamed(mode.Text);
      } else {
        parser.Fail(FormatErrorKind::UnexpectedText, mode, "expected a filter mode");
      }
    } else if (IsWord(w, "Unshaded")) {
      layer.Unshaded = true;
    } else if (IsWord(w, "TwoSided")) {
      layer.TwoSided = true;
    } else if (IsWord(w, "Unfogged")) {
      layer.Unfogged = true;
    } else if (IsWord(w, "SphereEnvMap")) {
      layer.SphereEnvMap = true;
    } else if (IsWord(w, "NoDepthTest")) {
      layer.NoDepthTest = true;
    } else if (IsWord(w, "NoDepthSet")) {
      layer.NoDepthSet = true;
    } else if (IsWord(w, "TextureID")) {
      MdlToken first;
      const int32_t track = parser.ReadConstantOrTrack(1, first);
      // The "<=" word after the id marks the slotted form; without it the line is the plain form
      // handled below.
      if (parser.Peek().Kind == MdlTokenKind::Word && parser.Peek().Text == "<=") {
        // "TextureID id <= slot": one texture of the layer's list.
        parser.Next();
        const TLayerTexture texture = LayerTexture(parser, track, first, parser.ReadInt());
        // A layer of this dialect gives no plain texture id; its diffuse
        // texture stands for it.
        if (texture.Slot == 0 && layer.Textures.empty() && layer.TextureStatic) {
          layer.TextureID = texture.TextureID;
        }
        layer.Textures.push_back(texture);
        // Skips the plain-form handling, so a slotted line never changes TextureStatic or
        // TextureTrack.
        continue;
      }
      layer.TextureID = parser.ParseInt(first);  // the key count when animated
      layer.TextureStatic = track < 0;
      // For a constant id TextureTrack keeps whatever it held.
      if (track >= 0) layer.TextureTrack = track;
    } else if (IsWord(w, "EmissiveGain")) {
      ReadBeside(parser, layer.EmissiveGain, layer.EmissiveGainStatic, layer.EmissiveGainTrack);
    } else if (IsWord(w, "FresnelColor")) {
      ReadBesideColour(parser, layer.FresnelColor, layer.FresnelColorStatic,
                       layer.FresnelColorTrack);
    } else if (IsWord(w, "FresnelOpacity")) {
      ReadBeside(parser, layer.FresnelOpacity, layer.FresnelOpacityStatic,
                 layer.FresnelOpacityTrack);
    } else if (IsWord(w, "FresnelTeamColor")) {
      ReadBeside(parser, layer.FresnelTeamColor, layer.FresnelTeamColorStatic,
                 layer.FresnelTeamColorTrack);
    } else if (IsWord(w, "ShaderTypeId")) {
      layer.ShaderTypeId = parser.ReadInt();
    } else if (IsWord(w, "Shader")) {
      // Both ShaderTypeId and Shader write the same field, so whichever comes later in the block
      // wins.
      layer.ShaderTypeId = ShaderTypeNamed(parser.ReadString());
    } else if (IsWord(w, "Alpha")) {
      MdlToken first;
      const int32_t track = parser.ReadConstantOrTrack(1, first);
      layer.Alpha = parser.ParseFloat(first);  // the key count when animated
      layer.AlphaStatic = track < 0;
      if (track >= 0) layer.AlphaTrack = track;
    } else if (IsWord(w, "TVertexAnimId")) {
      layer.TVertexAnimId = parser.ReadInt();
    } else if (IsWord(w, "CoordId")) {
      layer.CoordId = parser.ReadInt();
    } else {
      // A keyword's position in kSlotTextureWords is its slot: "ORMTextureID" gives slot 2,
      // "ReflectionsTextureID" slot 5.
      const auto* slot =
          std::find_if(std::begin(kSlotTextureWords), std::end(kSlotTextureWords),
                       [&](std::string_view slotWord) { return IsWord(w, slotWord); });
      if (slot != std::end(kSlotTextureWords)) {
        MdlToken first;
        const int32_t track = parser.ReadConstantOrTrack(1, first);
        const auto place = static_cast<int32_t>(slot - std::begin(kSlotTextureWords));
        layer.Textures.push_back(LayerTexture(parser, track, first, place));
      } else {
        parser.SkipEntry();
      }
    }
  }
  return layer;
}

TMaterial ReadMaterial(MdlParser& parser) {
  TMaterial material;
  if (!parser.OpenBlock()) return material;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    // Each Layer entry appends one layer, keeping the order the text gives.
    if (IsWord(w, "Layer")) {
      material.Layers.push_back(ReadLayer(parser));
    } else if (IsWord(w, "ConstantColor")) {
      material.ConstantColor = true;
    } else if (IsWord(w, "SortPrimsFarZ")) {
      material.SortPrimsFarZ = true;
    } else if (IsWord(w, "FullResolution")) {
      material.FullResolution = true;
    } else if (IsWord(w, "PriorityPlane")) {
      material.PriorityPlane = parser.ReadInt();
    } else if (IsWord(w, "Shader")) {
      material.Shader = parser.ReadString();
    } else {
      parser.SkipEntry();
    }
  }
  return material;
}

TTextureAnim ReadTextureAnim(MdlParser& parser) {
  TTextureAnim anim;
  if (!parser.OpenBlock()) return anim;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Translation")) {
      // Translation and scaling tracks are read with 3 components per key, rotation with 4.
      anim.TranslationTrack = parser.ReadTrack(3);
    } else if (IsWord(w, "Rotation")) {
      anim.RotationTrack = parser.ReadTrack(4);
    } else if (IsWord(w, "Scaling")) {
      anim.ScalingTrack = parser.ReadTrack(3);
    } else {
      parser.SkipEntry();
    }
  }
  return anim;
}

// "Section count { Entry ..., Entry ..., }": reads each entry named
// `entryKeyword` into `out` and notes a count that disagrees.
template <class T, class ReadOne>
void ReadSection(MdlParser& parser, std::vector<ReadNotice>& notices, std::string_view section,
                 std::string_view entryKeyword, std::vector<T>& out, ReadOne readOne) {
  // The count, if any, comes before the brace, so it must be read before OpenBlock.
  const auto announced = ReadSectionCount(parser);
  if (!parser.OpenBlock()) return;
  // Only entries added by this section are counted, so a kind whose list already holds entries
  // compares just the new ones.
  const std::size_t before = out.size();
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (IsWord(word.Text, entryKeyword)) {
      out.push_back(readOne(parser));
    } else {
      parser.SkipEntry();
    }
  }
  // No count notice is added after a failure, because the partial list would give a misleading
  // number.
  if (!parser.Failed()) NoteSectionCount(notices, section, announced, out.size() - before);
}

}  // namespace

void NoteCount(std::vector<ReadNotice>& notices, std::string_view section, int64_t announced,
               std::size_t found) {
  // Converted to signed so that a negative announced count compares correctly.
  const auto present = static_cast<int64_t>(found);
  if (announced == present) return;
  ReadNotice notice;
  // Only missing geosets get their own kind. For example, a geoset count of 4 with 3 found gives
  // FewerGeosetsThanAnnounced, 5 found gives BlockCountMismatch, and any gap in another section
  // gives BlockCountMismatch.
  notice.Kind = section == "Geoset" && present < announced
                    ? ReadNoticeKind::FewerGeosetsThanAnnounced
                    : ReadNoticeKind::BlockCountMismatch;
  notice.Section = std::string(section);
  notice.Announced = announced;
  notice.Found = present;
  notices.push_back(std::move(notice));
}

// Returns true when the word was an extent entry and its value was consumed; shared by the
// sequence reader and the Model header.
bool ReadExtentEntry(MdlParser& parser, TExtent& extent, std::string_view word) {
  if (IsWord(word, "MinimumExtent")) {
    extent.MinimumExtent = parser.ReadVec3();
  } else if (IsWord(word, "MaximumExtent")) {
    extent.MaximumExtent = parser.ReadVec3();
  } else if (IsWord(word, "BoundsRadius")) {
    extent.BoundsRadius = parser.ReadFloat();
  } else {
    return false;
  }
  return true;
}

void ReadSequences(MdlParser& parser, std::vector<ReadNotice>& notices) {
  ReadSection(parser, notices, "Sequences", "Anim", parser.Target().Sequences, ReadSequence);
}

void ReadGlobalSequences(MdlParser& parser, std::vector<ReadNotice>& notices) {
  // Each global sequence is the integer after a Duration entry.
  ReadSection(parser, notices, "GlobalSequences", "Duration", parser.Target().GlobalSequences,
              [](MdlParser& p) { return p.ReadInt(); });
}

void ReadTextures(MdlParser& parser, std::vector<ReadNotice>& notices) {
  ReadSection(parser, notices, "Textures", "Bitmap", parser.Target().Textures, ReadBitmap);
}

void ReadMaterials(MdlParser& parser, std::vector<ReadNotice>& notices) {
  ReadSection(parser, notices, "Materials", "Material", parser.Target().Materials, ReadMaterial);
}

void ReadTextureAnims(MdlParser& parser, std::vector<ReadNotice>& notices) {
  ReadSection(parser, notices, "TextureAnims", "TVertexAnim", parser.Target().TextureAnims,
              ReadTextureAnim);
}

void ReadFaceEffect(MdlParser& parser) {
  // The effect is added before its block is read, so a FaceFX whose brace fails still leaves an
  // entry holding its target.
  TFaceEffect& effect = parser.Target().FaceEffects.emplace_back();
  effect.Target = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (IsWord(word.Text, "Path")) {
      effect.Path = parser.ReadString();
    } else {
      parser.SkipEntry();
    }
  }
}

void ReadBindPose(MdlParser& parser) {
  // A count here is read only to step past it; it is never compared.
  ReadSectionCount(parser);  // some writers give the count of matrices here too
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (!IsWord(word.Text, "Matrices")) {
      parser.SkipEntry();
      continue;
    }
    MdlToken countToken;
    // Each Matrices entry has its own count, and every element of the list is 12 floats.
    const int64_t count = parser.ReadCount(countToken);
    std::vector<std::array<float, 12>> matrices;
    parser.ReadCountedList(countToken, count, 25, matrices, [&parser] {
      std::array<float, 12> matrix{};
      parser.ReadFloats(matrix.data(), 12);
      return matrix;
    });
    auto& pose = parser.Target().BindPose;
    // Appended, so several Matrices entries in one BindPose build a single list.
    pose.insert(pose.end(), matrices.begin(), matrices.end());
  }
}

void ReadPivotPoints(MdlParser& parser, std::vector<ReadNotice>& notices) {
  const auto announced = ReadSectionCount(parser);
  auto& pivots = parser.Target().PivotPoints;
  const std::size_t before = pivots.size();
  // Reads the braced list of vectors through ReadList, with no OpenBlock here, and appends them to
  // whatever the model already held.
  parser.ReadList(pivots, [&parser] { return parser.ReadVec3(); });
  if (!parser.Failed()) NoteSectionCount(notices, "PivotPoints", announced, pivots.size() - before);
}

}  // namespace tarkel
