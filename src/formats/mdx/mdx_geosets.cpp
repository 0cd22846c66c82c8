// Geosets: the meshes. Vertex data is copied in bulk; indices and vertex
// groups are narrower in the file than in the model.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

#include "formats/mdx/mdx_chunks.h"

namespace tarkel::mdx {

namespace {

// Primitive type code for a plain triangle list. SplitFaces stores FaceTypes only when some group
// differs, and the writer fills in this code for any list without a stored type.
constexpr int32_t kTriangles = 4;
// Selection flag value for unselectable: only exactly 4 reads as true, so any other stored value
// is written back as 0.
constexpr uint32_t kUnselectable = 4;
// Bytes per stored extent: a float radius plus two Vec3, 4 + 12 + 12 = 28, used to bound the
// extent count before reading.
constexpr std::size_t kExtentSize = 28;
constexpr std::size_t kLevelNameWidth = 80;
// Bytes per tangent, four floats, which is why ReadHdBlocks reads count * 4 floats.
constexpr std::size_t kTangentSize = 16;
constexpr std::size_t kSkinSize = 8;  // per vertex: four node bytes, four weights

// Packed little-endian values of type `From` in a byte buffer, read as `To`:
// lets a vector be filled in one pass, without zero-filling it first.
template <class From, class To>
class PackedValues {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = To;
  using difference_type = std::ptrdiff_t;
  using pointer = const To*;
  using reference = To;

  explicit PackedValues(const char* at) : at_(at) {}
  // memcpy reads the value from a possibly unaligned spot in the buffer before converting it to
  // To.
  To operator*() const {
    From value;
    std::memcpy(&value, at_, sizeof(From));
    return static_cast<To>(value);
  }
  PackedValues& operator++() {
    at_ += sizeof(From);
    return *this;
  }
  PackedValues operator++(int) {
    PackedValues before = *this;
    ++*this;
    return before;
  }
  // Compares only the position, so iteration ends only when the pointer lands exactly on the end;
  // ReadValues makes sure it does.
  bool operator==(const PackedValues&) const = default;

 private:
  const char* at_;
};

// Reads `count` values of type `From` into `out` as `To`.
template <class From, class To>
void ReadValues(ByteReader& reader, std::size_t count, std::vector<To>& out) {
  // Takes only whole values: if the view holds 10 bytes of uint32_t values, end stops at 8 and two
  // values are read. The forward iterator category lets assign measure the range and allocate
  // once.
  const std::string_view bytes = reader.Bytes(count * sizeof(From));
  const char* end = bytes.data() + bytes.size() / sizeof(From) * sizeof(From);
  out.assign(PackedValues<From, To>(bytes.data()), PackedValues<From, To>(end));
}

// Writes `values` as little-endian values of type `To` (cut to its width).
template <class To, class From>
void WriteValues(ByteWriter& writer, std::span<const From> values) {
  // When the types match, the memory is copied as is. Otherwise each value is cast and copied, so
  // an int32_t index of 70000 written as uint16_t becomes 4464.
  if constexpr (std::is_same_v<From, To>) {
    writer.Raw({reinterpret_cast<const char*>(values.data()), values.size_bytes()});
  } else {
    std::string bytes(values.size() * sizeof(To), '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
      const To value = static_cast<To>(values[i]);
      std::memcpy(bytes.data() + i * sizeof(To), &value, sizeof(To));
    }
    writer.Raw(bytes);
  }
}

// One sub-block: its tag (which must be `tag`) and its count, checked against
// the bytes left for items of `itemSize` bytes.
bool OpenBlock(ChunkInput& in, ByteReader& reader, uint32_t tag, std::size_t itemSize,
               uint32_t& count) {
  // Tag and count are read before any check. Check catches a reader that ran out, Offset() - 8
  // points at the tag, and CheckCount makes sure count items of itemSize bytes fit in what is
  // left, so the caller's bulk read stays inside the record.
  const uint32_t found = reader.U32();
  count = reader.U32();
  if (!in.Check(reader)) return false;
  if (found != tag) {
    return in.Fail(FormatErrorKind::UnexpectedText, reader.Offset() - 8,
                   "expected " + TagText(tag) + ", found " + TagText(found));
  }
  return in.CheckCount(reader, count, itemSize, TagText(tag) + " entries");
}

// Splits the index list into the triangle lists its primitive groups give;
// when the groups do not add up to the index list it stays one list.
void SplitFaces(std::vector<int32_t>&& indices, const std::vector<int32_t>& types,
                const std::vector<uint32_t>& counts, TGeoset& geoset) {
  // The counts are summed in 64 bits so many large 32-bit counts cannot wrap. On a mismatch the
  // types are dropped too, and the writer later emits the single list with type 4.
  const uint64_t total = std::accumulate(counts.begin(), counts.end(), uint64_t{0});
  if (types.size() != counts.size() || total != indices.size()) {
    geoset.Faces.push_back(std::move(indices));
    return;
  }
  if (counts.size() == 1) {
    geoset.Faces.push_back(std::move(indices));  // the usual case: one list, not copied
  } else {
    // Example: counts {6, 3} over 9 indices give one list of indices 0 to 5 and one of 6 to 8.
    std::size_t at = 0;
    for (const uint32_t count : counts) {
      geoset.Faces.emplace_back(indices.begin() + at, indices.begin() + at + count);
      at += count;
    }
  }
  // An all-triangle geoset leaves FaceTypes empty.
  if (std::any_of(types.begin(), types.end(), [](int32_t type) { return type != kTriangles; })) {
    geoset.FaceTypes = types;
  }
}

// MTGC gives each group's size, and MATS the node entries of all groups one after another. The
// sizes must add up to the MATS count before the entries are sliced into Groups in order.
bool ReadMatrixGroups(ChunkInput& in, ByteReader& reader, TGeoset& geoset) {
  uint32_t groupCount = 0;
  if (!OpenBlock(in, reader, Tag("MTGC"), 4, groupCount)) return false;
  std::vector<uint32_t> sizes;
  ReadValues<uint32_t>(reader, groupCount, sizes);
  uint32_t indexCount = 0;
  if (!OpenBlock(in, reader, Tag("MATS"), 4, indexCount)) return false;
  const uint64_t total = std::accumulate(sizes.begin(), sizes.end(), uint64_t{0});
  if (total != indexCount) {
    // Offset() - 4 points at the MATS count just read.
    return in.Fail(FormatErrorKind::BadReference, reader.Offset() - 4,
                   "the matrix groups name " + std::to_string(total) + " nodes, MATS holds " +
                       std::to_string(indexCount));
  }
  std::vector<int32_t> entries;
  ReadValues<int32_t>(reader, indexCount, entries);
  std::size_t at = 0;
  geoset.Groups.reserve(sizes.size());
  for (const uint32_t size : sizes) {
    geoset.Groups.emplace_back(entries.begin() + at, entries.begin() + at + size);
    at += size;
  }
  return in.Check(reader);
}

// Version 900 and later: the optional tangent and skin blocks between the
// extents and the texture coordinates, each as long as the vertices need.
bool ReadHdBlocks(ChunkInput& in, ByteReader& reader, TGeoset& geoset) {
  const std::size_t vertices = geoset.Vertices.size();
  uint32_t tag = 0;
  uint32_t count = 0;
  // PeekAt looks at the next tag without consuming it, so a geoset with neither block goes
  // straight on to UVAS.
  if (reader.PeekAt(reader.Position(), tag) && tag == Tag("TANG")) {
    if (!OpenBlock(in, reader, tag, kTangentSize, count)) return false;
    if (count != vertices) {
      return in.Fail(
          FormatErrorKind::BadReference, reader.Offset() - 4,
          std::to_string(count) + " tangents for " + std::to_string(vertices) + " vertices");
    }
    geoset.HasTangents = true;
    // Widened to size_t first so that count * 4 cannot wrap in 32 bits.
    ReadValues<float>(reader, std::size_t{count} * 4, geoset.Tangents);
  }
  if (reader.PeekAt(reader.Position(), tag) && tag == Tag("SKIN")) {
    if (!OpenBlock(in, reader, tag, 1, count)) return false;
    // SKIN counts bytes, eight per vertex, so 100 vertices need exactly 800.
    if (count != kSkinSize * vertices) {
      return in.Fail(FormatErrorKind::BadReference, reader.Offset() - 4,
                     "SKIN holds " + std::to_string(count) + " bytes, " +
                         std::to_string(kSkinSize * vertices) + " for " + std::to_string(vertices) +
                         " vertices");
    }
    geoset.HasSkinWeights = true;
    ReadValues<uint8_t>(reader, count, geoset.SkinWeights);
  }
  return in.Check(reader);
}

void ReadGeoset(ChunkInput& in, TGeoset& geoset) {
  // OpenRecord bounds the reader by the geoset's size field. Each early return below leaves the
  // geoset partly filled.
  ByteReader reader = in.OpenRecord(in.Reader, in.End);
  uint32_t count = 0;
  if (!OpenBlock(in, reader, Tag("VRTX"), sizeof(Vec3), count)) return;
  ReadValues<Vec3>(reader, count, geoset.Vertices);
  if (!OpenBlock(in, reader, Tag("NRMS"), sizeof(Vec3), count)) return;
  ReadValues<Vec3>(reader, count, geoset.Normals);

  std::vector<int32_t> types;
  std::vector<uint32_t> counts;
  std::vector<int32_t> indices;
  if (!OpenBlock(in, reader, Tag("PTYP"), 4, count)) return;
  ReadValues<int32_t>(reader, count, types);
  if (!OpenBlock(in, reader, Tag("PCNT"), 4, count)) return;
  ReadValues<uint32_t>(reader, count, counts);
  if (!OpenBlock(in, reader, Tag("PVTX"), 2, count)) return;
  // Indices are two bytes each in the file and widened to int32_t in the model.
  ReadValues<uint16_t>(reader, count, indices);
  SplitFaces(std::move(indices), types, counts, geoset);

  // One matrix group per vertex, whatever the block's own count says.
  if (!OpenBlock(in, reader, Tag("GNDX"), 1, count)) return;
  ReadValues<uint8_t>(reader, count, geoset.VertexGroup);
  // Resizing drops entries past the vertex count or pads missing ones with 0.
  geoset.VertexGroup.resize(geoset.Vertices.size());
  if (!ReadMatrixGroups(in, reader, geoset)) return;

  geoset.MaterialID = reader.I32();
  geoset.SelectionGroup = reader.I32();
  geoset.Unselectable = reader.U32() == kUnselectable;
  // Format version 900 and later add a level of detail, its name and the optional tangent and skin
  // blocks.
  const bool hd = in.Target.FormatVersion >= 900;
  if (hd) {
    geoset.LevelOfDetail = reader.I32();
    geoset.LevelName = ReadText(reader, kLevelNameWidth, &geoset.LevelNameTail);
  }
  geoset.Extent = ReadExtent(reader);
  // An infinite radius is kept as -1 in the model.
  geoset.Extent.BoundsRadius = RadiusFromFile(geoset.Extent.BoundsRadius);
  const uint32_t extentCount = reader.U32();
  if (!in.Check(reader) || !in.CheckCount(reader, extentCount, kExtentSize, "extents")) return;
  geoset.Anims.resize(extentCount);
  for (auto& extent : geoset.Anims) {
    extent = ReadExtent(reader);
    extent.BoundsRadius = GivenOr(extent.BoundsRadius, 0.0f, -1.0f);  // here 0 means not given
  }
  if (hd && !ReadHdBlocks(in, reader, geoset)) return;

  uint32_t setCount = 0;
  // Eight bytes per set is the least a UVBS header (tag and count) takes. The first set fills
  // TVertices, and each further one is appended to ExtraTVertices.
  if (!OpenBlock(in, reader, Tag("UVAS"), 8, setCount)) return;
  for (uint32_t set = 0; set < setCount; ++set) {
    if (!OpenBlock(in, reader, Tag("UVBS"), sizeof(Vec2), count)) return;
    ReadValues<Vec2>(reader, count,
                     set == 0 ? geoset.TVertices : geoset.ExtraTVertices.emplace_back());
  }
  // The result is not needed here, but Check still records a reader that ran out.
  in.Check(reader);
}

}  // namespace

void ReadGeosets(ChunkInput& in) {
  ReadEach(in, in.Target.Geosets, [&](TGeoset& geoset) { ReadGeoset(in, geoset); });
}

void WriteGeosets(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("GEOS"));
  for (const auto& geoset : model.Geosets) {
    // OpenRecord reads a size and takes size - 4 bytes after it, so the size written here must
    // include its own four bytes.
    SizeField size(writer, SizeField::kInclusive);
    const std::size_t vertexCount = geoset.Vertices.size();
    writer.U32(Tag("VRTX"));
    writer.U32(static_cast<uint32_t>(vertexCount));
    WriteValues<Vec3>(writer, std::span(geoset.Vertices));
    writer.U32(Tag("NRMS"));
    writer.U32(static_cast<uint32_t>(geoset.Normals.size()));
    WriteValues<Vec3>(writer, std::span(geoset.Normals));

    writer.U32(Tag("PTYP"));
    writer.U32(static_cast<uint32_t>(geoset.Faces.size()));
    for (std::size_t i = 0; i < geoset.Faces.size(); ++i) {
      // One type per list; lists past the end of FaceTypes are written as triangles.
      writer.I32(i < geoset.FaceTypes.size() ? geoset.FaceTypes[i] : kTriangles);
    }
    writer.U32(Tag("PCNT"));
    writer.U32(static_cast<uint32_t>(geoset.Faces.size()));
    std::size_t indexCount = 0;
    for (const auto& list : geoset.Faces) {
      writer.U32(static_cast<uint32_t>(list.size()));
      indexCount += list.size();
    }
    writer.U32(Tag("PVTX"));
    writer.U32(static_cast<uint32_t>(indexCount));
    for (const auto& list : geoset.Faces) WriteValues<uint16_t>(writer, std::span(list));

    std::vector<int32_t> groups = geoset.VertexGroup;
    // GNDX always holds one byte per vertex: the copy is resized to the vertex count, and each
    // group number is cut to a byte.
    groups.resize(vertexCount);
    writer.U32(Tag("GNDX"));
    writer.U32(static_cast<uint32_t>(vertexCount));
    WriteValues<uint8_t>(writer, std::span(std::as_const(groups)));
    writer.U32(Tag("MTGC"));
    writer.U32(static_cast<uint32_t>(geoset.Groups.size()));
    std::size_t entryCount = 0;
    for (const auto& group : geoset.Groups) {
      writer.U32(static_cast<uint32_t>(group.size()));
      entryCount += group.size();
    }
    writer.U32(Tag("MATS"));
    writer.U32(static_cast<uint32_t>(entryCount));
    for (const auto& group : geoset.Groups) WriteValues<int32_t>(writer, std::span(group));

    writer.I32(geoset.MaterialID);
    writer.I32(geoset.SelectionGroup);
    writer.U32(geoset.Unselectable ? kUnselectable : 0);
    const bool hd = model.FormatVersion >= 900;
    if (hd) {
      writer.I32(geoset.LevelOfDetail);
      WriteText(writer, geoset.LevelName, kLevelNameWidth, geoset.LevelNameTail);
    }
    WriteExtent(writer, geoset.Extent, RadiusToFile(geoset.Extent.BoundsRadius));
    writer.U32(static_cast<uint32_t>(geoset.Anims.size()));
    for (const auto& extent : geoset.Anims) {
      WriteExtent(writer, extent, RadiusToFile(extent.BoundsRadius));
    }
    // Tangent and skin blocks are written only for version 900 and later, and only when the geoset
    // had them. The tangent count is the number of four-float groups.
    if (hd && geoset.HasTangents) {
      writer.U32(Tag("TANG"));
      writer.U32(static_cast<uint32_t>(geoset.Tangents.size() / 4));
      WriteValues<float>(writer, std::span(geoset.Tangents));
    }
    if (hd && geoset.HasSkinWeights) {
      writer.U32(Tag("SKIN"));
      writer.U32(static_cast<uint32_t>(geoset.SkinWeights.size()));
      WriteValues<uint8_t>(writer, std::span(geoset.SkinWeights));
    }
    writer.U32(Tag("UVAS"));
    // UVAS always counts at least one set, since TVertices is written even when it is empty.
    writer.U32(static_cast<uint32_t>(1 + geoset.ExtraTVertices.size()));
    writer.U32(Tag("UVBS"));
    writer.U32(static_cast<uint32_t>(geoset.TVertices.size()));
    WriteValues<Vec2>(writer, std::span(geoset.TVertices));
    for (const auto& set : geoset.ExtraTVertices) {
      writer.U32(Tag("UVBS"));
      writer.U32(static_cast<uint32_t>(set.size()));
      WriteValues<Vec2>(writer, std::span(set));
    }
  }
}

// Vec2 is written as raw memory and read back with memcpy, so it must be exactly 8 bytes and
// trivially copyable.
static_assert(sizeof(Vec2) == 8 && std::is_trivially_copyable_v<Vec2>);

}  // namespace tarkel::mdx
