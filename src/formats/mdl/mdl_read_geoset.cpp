// Geoset and GeosetAnim blocks.

#include <array>
#include <optional>

#include "formats/mdl/mdl_blocks.h"

namespace tarkel {

namespace {

// The smallest text one entry can take ("{0 0 0}", "{0 0}", "0,"), so that
// memory reserved from a count never exceeds what the text could hold.
constexpr std::size_t kMinVec3Bytes = 7;
constexpr std::size_t kMinVec2Bytes = 5;
// Four numbers in braces, the way each tangent is written: "{0 0 0 0}" is nine characters.
constexpr std::size_t kMinVec4Bytes = 9;

// A per-sequence extent written without its radius gets this one.
constexpr float kAnimBoundsRadiusDefault = 600;

// Reads "count { item, ... }". When the count cannot be read, the list is left unread and `out` is
// untouched, and the recorded error ends the caller's entry loop.
template <class T, class ReadItem>
void ReadCountedBlock(MdlParser& parser, std::size_t minItemBytes, std::vector<T>& out,
                      ReadItem readItem) {
  MdlToken countToken;
  const int64_t count = parser.ReadCount(countToken);
  if (!parser.Failed()) parser.ReadCountedList(countToken, count, minItemBytes, out, readItem);
}

// "Faces lists indices { Triangles { { i, i, ... }, ... } }": every brace
// list is one triangle list of its own.
void ReadFaces(MdlParser& parser, std::vector<TFace>& faces) {
  MdlToken listsToken;
  MdlToken indicesToken;
  // Two counts come before the block: how many triangle lists there are, and how many indices they
  // hold in all.
  const int64_t lists = parser.ReadCount(listsToken);
  const int64_t indices = parser.ReadCount(indicesToken);
  if (!parser.OpenBlock()) return;
  // Cleared only once the '{' is found, so a malformed entry leaves earlier faces in place, while
  // a second Faces entry replaces the first.
  faces.clear();
  std::size_t total = 0;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (!IsWord(word.Text, "Triangles")) {
      parser.SkipEntry();
      continue;
    }
    // On failure, the count checks below are skipped; the error is already recorded.
    if (!parser.OpenBlock()) return;
    // Each item is one brace list that becomes one face, so "{ { 0, 1, 2 }, { 3, 4, 5 } }" gives
    // two faces of three indices each.
    while (parser.NextListItem()) {
      TFace& face = faces.emplace_back();
      // The usual single list is sized once from the index count.
      if (lists == 1 && faces.size() == 1) face.reserve(parser.ReserveFor(indices, 2));
      parser.ReadIntList(face);
      total += face.size();
    }
  }
  // Fewer lists or indices than announced fail at the matching count token, while extra ones are
  // kept. "Faces 1 6" with one list of six indices passes; with five indices it fails at the 6.
  parser.CheckCount(listsToken, lists, faces.size());
  parser.CheckCount(indicesToken, indices, total);
}

// "Groups groups entries { Matrices { id, ... }, ... }".
void ReadGroups(MdlParser& parser, std::vector<TFace>& groups) {
  MdlToken groupsToken;
  MdlToken entriesToken;
  const int64_t count = parser.ReadCount(groupsToken);
  const int64_t entries = parser.ReadCount(entriesToken);
  if (!parser.OpenBlock()) return;
  groups.clear();
  std::size_t total = 0;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (!IsWord(word.Text, "Matrices")) {
      parser.SkipEntry();
      continue;
    }
    // Each Matrices entry becomes one group, and its ids are added to total. "Groups 2 3 {
    // Matrices { 0 }, Matrices { 1, 2 } }" gives groups of one and two ids and passes both checks.
    TFace& group = groups.emplace_back();
    parser.ReadIntList(group);
    total += group.size();
  }
  parser.CheckCount(groupsToken, count, groups.size());
  parser.CheckCount(entriesToken, entries, total);
}

TExtent ReadAnimExtent(MdlParser& parser) {
  TExtent extent;
  bool radiusGiven = false;
  if (!parser.OpenBlock()) return extent;
  MdlToken word;
  while (parser.NextEntry(word)) {
    // The flag is set from the keyword alone, so a radius the block gives, even 0, is kept, and
    // only a missing radius gets the default.
    if (IsWord(word.Text, "BoundsRadius")) radiusGiven = true;
    if (!ReadExtentEntry(parser, extent, word.Text)) parser.SkipEntry();
  }
  if (!radiusGiven) extent.BoundsRadius = kAnimBoundsRadiusDefault;
  return extent;
}

}  // namespace

// "SkinWeights [count] { ... }": per vertex four node bytes and four weights,
// given as a flat list of numbers or as one brace list of eight per vertex;
// the count, where given, counts vertices.
void ReadSkinWeights(MdlParser& parser, TGeoset& geoset, const MdlToken& word) {
  MdlToken countToken;
  // A '{' right after the keyword means there is no count; -1 marks that case and turns off the
  // length check below.
  const int64_t count = parser.PeekIs(MdlTokenKind::OpenBrace) ? -1 : parser.ReadCount(countToken);
  std::vector<int32_t> values;
  if (!parser.OpenBlock()) return;
  // Reserves room for eight values per counted vertex, allowing at least two bytes of text each,
  // or nothing when there is no count.
  values.reserve(parser.ReserveFor(count >= 0 ? 8 * count : 0, 2));
  while (parser.NextListItem()) {
    // Both written forms end in the same flat list: a nested brace list appends its numbers, and a
    // bare number appends itself.
    if (parser.PeekIs(MdlTokenKind::OpenBrace)) {
      parser.ReadIntList(values);
    } else {
      values.push_back(parser.ReadInt());
    }
  }
  if (parser.Failed()) return;
  // Unlike ReadCountedList, the length must match exactly: a count of 2 needs 16 values, and 15 or
  // 17 values fail at the count token.
  if (count >= 0 && values.size() != static_cast<std::size_t>(8 * count)) {
    parser.Fail(FormatErrorKind::UnexpectedText, countToken,
                std::to_string(values.size()) + " skin values for " + std::to_string(count) +
                    " vertices of eight each");
    return;
  }
  geoset.HasSkinWeights = true;
  geoset.SkinWeights.clear();
  for (const int32_t value : values) {
    // Each value must fit in a byte: 255 is stored, while 256 or -1 records an error at the
    // SkinWeights keyword and ends the copy.
    if (value < 0 || value > 255) {
      parser.Fail(FormatErrorKind::UnexpectedText, word,
                  "skin value " + std::to_string(value) + " is not a byte (0 to 255)");
      return;
    }
    geoset.SkinWeights.push_back(static_cast<uint8_t>(value));
  }
}

TGeoset ReadGeoset(MdlParser& parser) {
  TGeoset geoset;
  // A geoset block has no name before its '{'.
  if (!parser.OpenBlock()) return geoset;
  // These keyword tokens are kept only to place errors found after the loop; vertexGroupWord also
  // tells whether VertexGroup appeared at all.
  std::optional<MdlToken> vertexGroupWord;
  std::optional<MdlToken> hdWord;  // the Tangents or SkinWeights keyword, for errors
  int tvertexSets = 0;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Vertices")) {
      ReadCountedBlock(parser, kMinVec3Bytes, geoset.Vertices,
                       [&parser] { return parser.ReadVec3(); });
    } else if (IsWord(w, "Normals")) {
      ReadCountedBlock(parser, kMinVec3Bytes, geoset.Normals,
                       [&parser] { return parser.ReadVec3(); });
    } else if (IsWord(w, "TVertices")) {
      // A geoset with several texture-coordinate sets lists them in order.
      auto& set = tvertexSets++ == 0 ? geoset.TVertices : geoset.ExtraTVertices.emplace_back();
      ReadCountedBlock(parser, kMinVec2Bytes, set, [&parser] { return parser.ReadVec2(); });
    } else if (IsWord(w, "VertexGroup")) {
      vertexGroupWord = word;
      geoset.VertexGroup.clear();
      // Usually without a count ("VertexGroup { ... }"), sometimes with one.
      MdlToken countToken;
      const int64_t count =
          parser.PeekIs(MdlTokenKind::OpenBrace) ? -1 : parser.ReadCount(countToken);
      // Without a count, the number of vertices read so far sizes the reservation, which helps
      // only when Vertices came earlier in the block.
      geoset.VertexGroup.reserve(
          parser.ReserveFor(count >= 0 ? count : static_cast<int64_t>(geoset.Vertices.size()), 2));
      parser.ReadIntList(geoset.VertexGroup);
      // A count is checked only when one is given; the length test against the vertex count after
      // the loop applies either way.
      if (count >= 0) parser.CheckCount(countToken, count, geoset.VertexGroup.size());
    } else if (IsWord(w, "Faces")) {
      ReadFaces(parser, geoset.Faces);
    } else if (IsWord(w, "Groups")) {
      ReadGroups(parser, geoset.Groups);
    } else if (IsWord(w, "Anim")) {
      // Each Anim entry appends one extent, in the order written.
      geoset.Anims.push_back(ReadAnimExtent(parser));
    } else if (IsWord(w, "MaterialID")) {
      geoset.MaterialID = parser.ReadInt();
    } else if (IsWord(w, "SelectionGroup")) {
      geoset.SelectionGroup = parser.ReadInt();
    } else if (IsWord(w, "Unselectable")) {
      geoset.Unselectable = true;
    } else if (IsWord(w, "LevelOfDetail")) {
      geoset.LevelOfDetail = parser.ReadInt();
    } else if (IsWord(w, "Name")) {
      geoset.LevelName = parser.ReadString();
    } else if (IsWord(w, "Tangents")) {
      hdWord = word;
      geoset.HasTangents = true;
      // Tangents are read as groups of four floats and then flattened, so Tangents holds four
      // floats per tangent.
      std::vector<std::array<float, 4>> tangents;
      ReadCountedBlock(parser, kMinVec4Bytes, tangents, [&parser] {
        std::array<float, 4> tangent{};
        parser.ReadFloats(tangent.data(), 4);
        return tangent;
      });
      geoset.Tangents.clear();
      for (const auto& tangent : tangents) {
        geoset.Tangents.insert(geoset.Tangents.end(), tangent.begin(), tangent.end());
      }
    } else if (IsWord(w, "SkinWeights")) {
      hdWord = word;
      ReadSkinWeights(parser, geoset, word);
    } else if (!ReadExtentEntry(parser, geoset.Extent, w)) {
      parser.SkipEntry();
    }
  }
  // After any error, the geoset is returned as read so far, without the consistency checks.
  if (parser.Failed()) return geoset;
  // Every vertex belongs to one matrix group: a geoset that lists none puts
  // them all in the first; a list of another length cannot be matched up.
  if (!vertexGroupWord) {
    geoset.VertexGroup.assign(geoset.Vertices.size(), 0);
  } else if (geoset.VertexGroup.size() != geoset.Vertices.size()) {
    // For 10 vertices and 9 entries, the error reads "9 entries for 10 vertices" and is placed at
    // the VertexGroup keyword.
    parser.Fail(FormatErrorKind::UnexpectedText, *vertexGroupWord,
                std::to_string(geoset.VertexGroup.size()) + " entries for " +
                    std::to_string(geoset.Vertices.size()) + " vertices");
  }
  const std::size_t vertices = geoset.Vertices.size();
  // Runs only when Tangents or SkinWeights appeared, and tests each one only if its flag is set:
  // 10 vertices need 40 tangent floats and 80 skin bytes.
  if (hdWord && ((geoset.HasTangents && geoset.Tangents.size() != 4 * vertices) ||
                 (geoset.HasSkinWeights && geoset.SkinWeights.size() != 8 * vertices))) {
    parser.Fail(FormatErrorKind::UnexpectedText, *hdWord,
                std::to_string(geoset.Tangents.size() / 4) + " tangents and " +
                    std::to_string(geoset.SkinWeights.size() / 8) + " skin weights for " +
                    std::to_string(vertices) + " vertices");
  }
  return geoset;
}

TGeosetAnim ReadGeosetAnim(MdlParser& parser) {
  TGeosetAnim anim;
  if (!parser.OpenBlock()) return anim;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "Alpha")) {
      MdlToken first;
      // Alpha and its key count share one field: a constant is stored as it is, while an animated
      // Alpha stores the key count and AlphaTrack gets the track index.
      const int32_t track = parser.ReadConstantOrTrack(1, first);
      anim.Alpha = parser.ParseFloat(first);  // the key count when animated
      anim.AlphaStatic = track < 0;
      if (track >= 0) anim.AlphaTrack = track;
    } else if (IsWord(w, "Color")) {
      MdlToken countToken;
      const int32_t track = parser.ReadVec3OrTrack(anim.Color, countToken);
      anim.ColorStatic = track < 0;
      // ColorGiven records that the entry appeared at all, whether constant or animated.
      anim.ColorGiven = true;
      if (track >= 0) {
        anim.ColorTrack = track;
        anim.Color.x = parser.ParseFloat(countToken);  // the key count
      }
    } else if (IsWord(w, "GeosetId")) {
      anim.GeosetId = parser.ReadInt();
    } else if (IsWord(w, "DropShadow")) {
      anim.DropShadow = true;
    } else {
      // There are no node entries here, so any keyword other than these four is skipped.
      parser.SkipEntry();
    }
  }
  return anim;
}

}  // namespace tarkel
