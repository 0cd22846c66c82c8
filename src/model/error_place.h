#pragma once

// Where in a file a read failed, as a value: the command-line tool words it
// in English through Describe(), the windows in Russian from their own table,
// so neither has to parse the other's text back.

#include <cstddef>
#include <string>
#include <variant>

namespace tarkel {

// The file as a whole: it could not be opened, or nothing in it fits.
struct WholeFile {
  bool operator==(const WholeFile&) const = default;
};

// A position in text, both 1-based; the column counts bytes.
struct TextPosition {
  std::size_t Line = 1;
  std::size_t Column = 1;
  bool operator==(const TextPosition&) const = default;
};

// An offset from the start of binary data.
struct ByteOffset {
  std::size_t Offset = 0;
  bool operator==(const ByteOffset&) const = default;
};

// A byte offset within the chunk that holds it. The tag comes as the reader
// names it ("GEOS", or its bytes in hexadecimal when they are not text),
// since only the reader knows how its format spells tags.
struct ChunkOffset {
  std::string Tag;
  std::size_t Offset = 0;
  bool operator==(const ChunkOffset&) const = default;
};

enum class GeosetPart {
  Normals,
  TextureCoordinates,
  VertexGroups,
  Vertex,             // Index is the vertex
  TriangleListEntry,  // Index is the triangle list, Entry the entry in it
};

// A part of a geoset (0-based), for faults found once the whole model is read.
struct GeosetPlace {
  std::size_t Geoset = 0;
  GeosetPart Part = GeosetPart::Vertex;
  std::size_t Index = 0;
  std::size_t Entry = 0;
  bool operator==(const GeosetPlace&) const = default;
};

using ErrorPlace = std::variant<WholeFile, TextPosition, ByteOffset, ChunkOffset, GeosetPlace>;

// The place in English: "3:5", "byte 12", "chunk GEOS at byte 120",
// "geoset 0 triangle list 0 entry 1"; empty for the whole file.
std::string Describe(const ErrorPlace& place);

}  // namespace tarkel
