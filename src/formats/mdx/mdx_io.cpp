/*
 * Byte-level helpers shared by the MDX chunk readers and writers. ChunkInput records the first
 * format problem, turning reader failures and oversized counts into it. OpenRecord carves a
 * bounded sub-reader out of a size-prefixed record. ReadText and WriteText handle fixed-width text
 * fields whose bytes after the terminator can be kept and restored, and the vector, colour and
 * extent helpers fix the order of floats in the file, with colour components stored reversed.
 */
#include "formats/mdx/mdx_io.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tarkel::mdx {

// Bytes are taken low first. If all four are printable ASCII they are shown as text; otherwise
// they are shown as hex in the same low-first order, so tag 0x00000001 prints as 0x01000000.
std::string TagText(uint32_t tag) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, ' ');
  std::string hex = "0x";
  bool printable = true;
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>(tag >> (8 * i));
    printable = printable && c >= 0x20 && c < 0x7f;
    text[static_cast<std::size_t>(i)] = static_cast<char>(c);
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return printable ? text : hex;
}

// Keeps only the first problem and always returns false, so callers can write return in.Fail(...).
bool ChunkInput::Fail(FormatErrorKind kind, std::size_t offset, std::string detail) {
  if (!Problem.Found) {
    Problem.Found = true;
    Problem.Kind = kind;
    Problem.ChunkTag = ChunkTag;
    Problem.Offset = offset;
    Problem.Detail = std::move(detail);
  }
  return false;
}

bool ChunkInput::Check(const ByteReader& reader) {
  if (!reader.Failed()) return Ok();
  return Fail(FormatErrorKind::UnexpectedEnd, reader.FailureOffset(),
              "a record ends inside a value");
}

bool ChunkInput::CheckCount(const ByteReader& reader, uint64_t count, uint64_t size,
                            std::string_view what) {
  if (reader.CanHold(count, size)) return Ok();
  return Fail(FormatErrorKind::CountTooLarge, reader.Offset(),
              std::string(what) + ": " + std::to_string(count) + " of " + std::to_string(size) +
                  " bytes each, but only " + std::to_string(reader.Remaining()) +
                  " bytes are left");
}

// The size counts its own four bytes, so a size of 4 gives an empty body. A size below 4 or beyond
// the room left fails and returns an empty reader at start.
ByteReader ChunkInput::OpenRecord(ByteReader& parent, std::size_t limit) {
  const std::size_t start = parent.Offset();
  const std::size_t room = limit > parent.Position() ? limit - parent.Position() : 0;
  const uint32_t size = parent.U32();
  if (parent.Failed()) {
    Check(parent);
    return ByteReader({}, start);
  }
  if (size < 4 || size > room) {
    Fail(FormatErrorKind::BadReference, start,
         "record size " + std::to_string(size) + " does not fit the " + std::to_string(room) +
             " bytes left in its chunk");
    return ByteReader({}, start);
  }
  return parent.Sub(size - 4);
}

namespace {

// Whether every byte is zero, compared a block at a time (name fields are
// mostly zeros).
bool AllZero(std::string_view bytes) {
  static const char kZeros[256] = {};
  while (!bytes.empty()) {
    const std::size_t n = std::min(bytes.size(), sizeof(kZeros));
    if (std::memcmp(bytes.data(), kZeros, n) != 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

}  // namespace

// Text ends at the first zero byte, or fills the field if there is none. For width 8 and bytes a,
// b, 0, c, d, 0, 0, 0 the text is ab and the tail is cd.
std::string ReadText(ByteReader& reader, std::size_t width, std::string* tail) {
  const std::string_view field = reader.Bytes(width);
  const std::size_t end = field.find('\0');
  if (tail) {
    tail->clear();
    if (end != std::string_view::npos && !AllZero(field.substr(end + 1))) {
      const std::string_view rest = field.substr(end + 1);
      tail->assign(rest.substr(0, rest.find_last_not_of('\0') + 1));
    }
  }
  return std::string(field.substr(0, end));
}

// Writes the text cut to width. Then, when there is room and a tail, it writes a zero and the tail
// cut to fit, and finally zeros up to the full width. Text that fills the field leaves no room for
// the tail.
void WriteText(ByteWriter& writer, std::string_view text, std::size_t width,
               std::string_view tail) {
  const std::string_view kept = text.substr(0, width);
  writer.Raw(kept);
  std::size_t room = width - kept.size();
  if (room > 0 && !tail.empty()) {
    writer.U8(0);
    const std::string_view keptTail = tail.substr(0, room - 1);
    writer.Raw(keptTail);
    room -= 1 + keptTail.size();
  }
  writer.FixedString({}, room);
}

Vec3 ReadVec3(ByteReader& reader) {
  Vec3 value;
  value.x = reader.F32();
  value.y = reader.F32();
  value.z = reader.F32();
  return value;
}

void WriteVec3(ByteWriter& writer, const Vec3& value) {
  writer.F32(value.x);
  writer.F32(value.y);
  writer.F32(value.z);
}

Vec3 ReadColour(ByteReader& reader) {
  const Vec3 stored = ReadVec3(reader);
  return {stored.z, stored.y, stored.x};
}

void WriteColour(ByteWriter& writer, const Vec3& value) {
  WriteVec3(writer, {value.z, value.y, value.x});
}

TExtent ReadExtent(ByteReader& reader) {
  TExtent extent;
  extent.BoundsRadius = reader.F32();
  extent.MinimumExtent = ReadVec3(reader);
  extent.MaximumExtent = ReadVec3(reader);
  return extent;
}

void WriteExtent(ByteWriter& writer, const TExtent& extent, float radius) {
  writer.F32(radius);
  WriteVec3(writer, extent.MinimumExtent);
  WriteVec3(writer, extent.MaximumExtent);
}

float RadiusFromFile(float radius) {
  return radius == std::numeric_limits<float>::infinity() ? -1.0f : radius;
}

float RadiusToFile(float radius) {
  return GivenOr(radius, -1.0f, 0.0f);
}

// NaN fails both comparisons and returns fallback, as does anything outside int32_t; 2.5 rounds to
// 2.
int32_t RoundedOr(float value, int32_t fallback) {
  const float rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) return fallback;
  return static_cast<int32_t>(rounded);
}

}  // namespace tarkel::mdx
