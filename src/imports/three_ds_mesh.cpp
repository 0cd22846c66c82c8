#include "imports/three_ds_mesh.h"

#include <cstdio>
#include <optional>

#include "model/byte_reader.h"

namespace tarkel {

namespace {

constexpr std::size_t kHeaderSize = 6;

enum ChunkId : uint16_t {
  kMain = 0x4D4D,
  kEditor = 0x3D3D,
  kNamedObject = 0x4000,
  kTriangleObject = 0x4100,
  kPointList = 0x4110,
  kFaceList = 0x4120,
  kTextureCoordinates = 0x4140,
};

ChunkOffset ChunkPlace(uint16_t id, std::size_t offset) {
  char tag[8];
  std::snprintf(tag, sizeof tag, "0x%04X", id);
  return {tag, offset};
}

class Parser {
 public:
  Parser(std::string_view bytes, const std::string& fileName)
      : bytes_(bytes), fileName_(fileName) {}

  Expected<ThreeDsMesh> Run() {
    // The chunks entered and not yet left, as their end offsets; a stack
    // rather than recursion, so deep nesting cannot exhaust the call stack.
    std::vector<std::size_t> ends{bytes_.size()};
    std::size_t position = 0;
    while (!ends.empty()) {
      const std::size_t end = ends.back();
      if (end - position < kHeaderSize) {  // the chunk is done, or only padding is left
        position = end;
        ends.pop_back();
        continue;
      }
      ByteReader header(bytes_.substr(position, kHeaderSize), position);
      const uint16_t id = header.U16();
      const uint32_t length = header.U32();
      if (length < kHeaderSize || length > end - position) {
        return Error(FormatErrorKind::BadReference, id, position,
                     "its length " + std::to_string(length) + " does not fit the " +
                         std::to_string(end - position) + " bytes left around it");
      }
      const std::size_t chunkEnd = position + length;
      ByteReader body(bytes_.substr(position + kHeaderSize, length - kHeaderSize),
                      position + kHeaderSize);
      switch (id) {
        case kMain:
        case kEditor:
        case kTriangleObject:
          ends.push_back(chunkEnd);
          position = body.Offset();
          break;
        case kNamedObject: {
          const std::string_view rest = bytes_.substr(body.Offset(), body.Size());
          const std::size_t nameEnd = rest.find('\0');
          if (nameEnd == rest.npos) {
            return Error(FormatErrorKind::UnexpectedEnd, id, position,
                         "the object's name has no end");
          }
          ends.push_back(chunkEnd);
          position = body.Offset() + nameEnd + 1;
          break;
        }
        case kPointList:
          if (auto error = ReadPoints(body, position)) return *error;
          position = chunkEnd;
          break;
        case kFaceList:
          if (auto error = ReadFaces(body, position)) return *error;
          // The face list's own chunks (materials, smoothing) follow the faces.
          ends.push_back(chunkEnd);
          position = body.Offset();
          break;
        case kTextureCoordinates:
          if (auto error = ReadTextureCoordinates(body, position)) return *error;
          position = chunkEnd;
          break;
        default:
          position = chunkEnd;
          break;
      }
    }
    mesh_.TVertices.resize(mesh_.Vertices.size());
    return std::move(mesh_);
  }

 private:
  FormatError Error(FormatErrorKind kind, uint16_t id, std::size_t offset, std::string detail) {
    return FormatError{kind, fileName_, ChunkPlace(id, offset), std::move(detail)};
  }

  // The count at the start of a list and whether its records fit the chunk.
  std::optional<FormatError> ReadCount(ByteReader& body, uint16_t id, std::size_t place,
                                       std::size_t recordSize, uint16_t& count) {
    count = body.U16();
    if (body.Failed()) {
      return Error(FormatErrorKind::UnexpectedEnd, id, place, "the list has no count");
    }
    if (!body.CanHold(count, recordSize)) {
      return Error(FormatErrorKind::CountTooLarge, id, place,
                   std::to_string(count) + " entries of " + std::to_string(recordSize) +
                       " bytes do not fit the " + std::to_string(body.Remaining()) +
                       " bytes of the chunk");
    }
    return std::nullopt;
  }

  std::optional<FormatError> ReadPoints(ByteReader& body, std::size_t place) {
    uint16_t count = 0;
    if (auto error = ReadCount(body, kPointList, place, 12, count)) return error;
    // The object before this one may have had no texture coordinates.
    if (mesh_.TVertices.size() < mesh_.Vertices.size()) {
      mesh_.TVertices.resize(mesh_.Vertices.size());
    }
    objectBase_ = mesh_.Vertices.size();
    for (uint16_t i = 0; i < count; ++i) {
      Vec3& point = mesh_.Vertices.emplace_back();
      point.x = body.F32();
      point.y = body.F32();
      point.z = body.F32();
    }
    return std::nullopt;
  }

  std::optional<FormatError> ReadFaces(ByteReader& body, std::size_t place) {
    uint16_t count = 0;
    if (auto error = ReadCount(body, kFaceList, place, 8, count)) return error;
    const std::size_t objectPoints = mesh_.Vertices.size() - objectBase_;
    for (uint16_t f = 0; f < count; ++f) {
      for (int corner = 0; corner < 3; ++corner) {
        const uint16_t index = body.U16();
        if (index >= objectPoints) {
          return Error(FormatErrorKind::BadReference, kFaceList, place,
                       "face " + std::to_string(f) + " uses point " + std::to_string(index) +
                           " of an object with " + std::to_string(objectPoints) + " points");
        }
        mesh_.Triangles.push_back(static_cast<int32_t>(objectBase_ + index));
      }
      body.Skip(2);  // edge flags
    }
    return std::nullopt;
  }

  std::optional<FormatError> ReadTextureCoordinates(ByteReader& body, std::size_t place) {
    uint16_t count = 0;
    if (auto error = ReadCount(body, kTextureCoordinates, place, 8, count)) return error;
    for (uint16_t i = 0; i < count; ++i) {
      Vec2& coordinate = mesh_.TVertices.emplace_back();
      coordinate.u = body.F32();
      coordinate.v = body.F32();
    }
    return std::nullopt;
  }

  std::string_view bytes_;
  const std::string& fileName_;
  ThreeDsMesh mesh_;
  std::size_t objectBase_ = 0;  // index of the first point of the current object
};

}  // namespace

Expected<ThreeDsMesh> ParseThreeDs(std::string_view bytes, const std::string& fileName) {
  return Parser(bytes, fileName).Run();
}

}  // namespace tarkel
