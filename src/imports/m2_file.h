#pragma once

// Bounded access to the bytes of an M2 model. Every array reference
// (count, offset) is checked against the file before anything is sized from
// it; the first fault is kept as the import's error and every later access
// yields an empty array, so the import can run on and fail once at the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/byte_reader.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel::m2 {

// 16-bit references and indices above this mean "none".
inline constexpr uint32_t kNoIndex = 0x8888;

// A 16-bit (or wider) reference as the model stores it: -1 for none.
inline int32_t IndexOrNone(uint32_t value) {
  return value > kNoIndex ? -1 : static_cast<int32_t>(value);
}

// One array of fixed-size records, known to lie inside the file.
class M2Array {
 public:
  M2Array() = default;
  M2Array(std::string_view bytes, std::size_t fileOffset, uint32_t count, uint32_t elementSize)
      : bytes_(bytes), fileOffset_(fileOffset), count_(count), elementSize_(elementSize) {}

  uint32_t Count() const { return count_; }
  // A reader over record i (i < Count()).
  ByteReader Record(uint32_t i) const {
    return ByteReader(bytes_.substr(std::size_t{i} * elementSize_, elementSize_),
                      fileOffset_ + std::size_t{i} * elementSize_);
  }
  uint16_t U16(uint32_t i) const { return Record(i).U16(); }

 private:
  std::string_view bytes_;
  std::size_t fileOffset_ = 0;
  uint32_t count_ = 0;
  uint32_t elementSize_ = 1;
};

class M2File {
 public:
  M2File(std::string_view bytes, std::string file) : bytes_(bytes), file_(std::move(file)) {}

  std::string_view Bytes() const { return bytes_; }
  const std::string& File() const { return file_; }

  // The array whose (count, offset) pair is read from `reference`; `what`
  // names it in the error when it does not lie inside the file.
  M2Array Array(ByteReader& reference, uint32_t elementSize, const char* what);
  // The same for a reference in the header at `headerOffset`.
  M2Array HeaderArray(std::size_t headerOffset, uint32_t elementSize, const char* what);
  // `count` records of `elementSize` bytes at `offset`; `place` is the file
  // offset of the reference, named in the error.
  M2Array Span(std::size_t place, uint32_t count, uint32_t offset, uint32_t elementSize,
               const char* what);
  // A text field: the referenced characters, cut at the first zero byte.
  std::string Text(ByteReader& reference, const char* what);

  // Entry `index` of a lookup array, or nullopt (and a fault naming `place`)
  // when the index lies beyond it.
  std::optional<uint16_t> LookupEntry(const M2Array& lookup, uint32_t index, const char* what,
                                      std::size_t place);
  // True when `index` < `count`; otherwise a fault naming `place`.
  bool CheckIndex(uint32_t index, uint32_t count, const char* what, std::size_t place);

  // Accounts for `count` more vertices, indices or keys built from the file.
  // Records may be shared (submeshes over one vertex range, texture units
  // over one colour), so a small crafted file could otherwise make the import
  // build far more than any real model holds; past a budget proportional to
  // the file's size this fails naming `place`.
  bool Spend(uint64_t count, const char* what, std::size_t place);

  void Fail(FormatErrorKind kind, std::size_t place, std::string detail);
  bool Failed() const { return error_.has_value(); }
  const FormatError& Error() const { return *error_; }

 private:
  std::string_view bytes_;
  std::string file_;
  std::optional<FormatError> error_;
  uint64_t spent_ = 0;
};

// How the values of a track are stored.
enum class TrackValues {
  Float,        // 32-bit floats as they are
  Alpha16,      // uint16, divided by 32767
  Visibility32  // int32, divided by 32767
};

// Reads the 28-byte track block at the reader's position (moving past it) and
// appends it to `model.Controllers` with `components` values per key, every
// value multiplied by `scale`. Returns the track's index, or -1 when the block
// holds fewer than two timestamps (such a track counts as absent).
int32_t ReadTrack(M2File& file, ByteReader& block, Model& model, int32_t components,
                  TrackValues encoding, float scale = 1.0F);

// Size of a track block in the records that embed one.
inline constexpr std::size_t kTrackSize = 28;

// Bytes of the header up to the last reference the import reads.
inline constexpr std::size_t kHeaderSize = 0x144;

// The arrays of the header that the import reads, each checked against the
// file. Record sizes are those of the layout with views inside the model file.
struct M2Header {
  std::string Name;
  M2Array GlobalSequences;    // int32 durations
  M2Array Animations;         // 68-byte records
  M2Array Bones;              // 108-byte records
  M2Array Vertices;           // 48-byte records
  M2Array Views;              // 44-byte records
  M2Array Colours;            // 56-byte records
  M2Array Textures;           // 16-byte records
  M2Array Transparencies;     // 28-byte records: one track
  M2Array TextureAnims;       // 84-byte records
  M2Array RenderFlags;        // 4-byte records
  M2Array TextureUnitLookup;  // uint16: the layer order of a texture unit
  M2Array TextureAnimLookup;  // uint16: texture animation of a texture unit
  M2Array Attachments;        // 48-byte records
  M2Array Cameras;            // 124-byte records
};

// Reads the header of a file already known to hold kHeaderSize bytes.
M2Header ReadHeader(M2File& file);

}  // namespace tarkel::m2
