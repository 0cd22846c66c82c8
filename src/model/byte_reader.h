#pragma once

// Bounded little-endian reading of untrusted bytes. A read past the end never
// happens: it yields zero, marks the reader failed and remembers the offset at
// which the data ran out, so a decoder can read a whole record and check
// Failed() once. Sizes are checked as `need > size - offset`, which cannot
// overflow.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tarkel {

class ByteReader {
 public:
  // `base` is the offset of `bytes` within the whole file, so that offsets
  // reported by a reader over part of a file are file offsets.
  explicit ByteReader(std::string_view bytes, std::size_t base = 0) : bytes_(bytes), base_(base) {}

  std::size_t Offset() const { return base_ + position_; }  // file offset of the next byte
  std::size_t Position() const { return position_; }        // offset within this reader
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }
  bool Failed() const { return failed_; }
  std::size_t FailureOffset() const { return base_ + failure_position_; }

  // True when `count` elements of `elementSize` bytes fit in what is left;
  // checked before anything is sized from a count read from the file.
  bool CanHold(uint64_t count, uint64_t elementSize) const {
    return elementSize == 0 || count <= Remaining() / elementSize;
  }

  // True when n bytes are left; otherwise the reader fails here.
  bool Need(std::size_t n) {
    if (!failed_ && n <= bytes_.size() - position_) return true;
    Fail();
    return false;
  }

  void Fail() {
    if (!failed_) failure_position_ = position_;
    failed_ = true;
  }

  uint8_t U8() { return Scalar<uint8_t>(); }
  uint16_t U16() { return Scalar<uint16_t>(); }
  uint32_t U32() { return Scalar<uint32_t>(); }
  int32_t I32() { return Scalar<int32_t>(); }
  int16_t I16() { return Scalar<int16_t>(); }
  float F32() { return Scalar<float>(); }

  // The next n bytes, or an empty view (and failure) when fewer are left.
  std::string_view Bytes(std::size_t n) {
    if (!Need(n)) return {};
    const auto view = bytes_.substr(position_, n);
    position_ += n;
    return view;
  }

  // A fixed-size text field: its bytes up to the first NUL.
  std::string FixedString(std::size_t n) {
    const auto field = Bytes(n);
    return std::string(field.substr(0, field.find('\0')));
  }

  bool Skip(std::size_t n) { return !Bytes(n).empty() || n == 0; }

  // Moves to an offset within this reader (0 ... Size()).
  bool Seek(std::size_t position) {
    if (failed_ || position > bytes_.size()) {
      Fail();
      return false;
    }
    position_ = position;
    return true;
  }

  // A reader over the next n bytes, reporting file offsets; this reader moves
  // past them. Fails (and returns an empty reader) when fewer are left.
  ByteReader Sub(std::size_t n) {
    const std::size_t start = Offset();
    const auto view = Bytes(n);
    ByteReader sub(view, start);
    if (failed_) sub.Fail();
    return sub;
  }

  // Reads a little-endian value at `position` without moving.
  template <class T>
  bool PeekAt(std::size_t position, T& out) const {
    if (position > bytes_.size() || sizeof(T) > bytes_.size() - position) return false;
    std::memcpy(&out, bytes_.data() + position, sizeof(T));
    return true;
  }

 private:
  template <class T>
  T Scalar() {
    T value{};
    if (!Need(sizeof(T))) return value;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));  // the host is little-endian
    position_ += sizeof(T);
    return value;
  }

  std::string_view bytes_;
  std::size_t base_ = 0;
  std::size_t position_ = 0;
  std::size_t failure_position_ = 0;
  bool failed_ = false;
};

// Little-endian writing into a growing byte string.
class ByteWriter {
 public:
  std::size_t Offset() const { return bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }
  // Room for `n` bytes in all, so that a writer that knows roughly how much it
  // will write does not grow the buffer step by step.
  void Reserve(std::size_t n) { bytes_.reserve(n); }

  void U8(uint8_t v) { Scalar(v); }
  void U16(uint16_t v) { Scalar(v); }
  void I16(int16_t v) { Scalar(v); }
  void U32(uint32_t v) { Scalar(v); }
  void I32(int32_t v) { Scalar(v); }
  void F32(float v) { Scalar(v); }
  void Raw(std::string_view bytes) { bytes_.append(bytes); }

  // `text` cut or padded with NULs to exactly n bytes.
  void FixedString(std::string_view text, std::size_t n) {
    const auto kept = text.substr(0, n);
    bytes_.append(kept);
    bytes_.append(n - kept.size(), '\0');
  }

  // Overwrites a 32-bit value written earlier (sizes known only afterwards).
  void PatchU32(std::size_t offset, uint32_t v) { std::memcpy(bytes_.data() + offset, &v, 4); }

 private:
  template <class T>
  void Scalar(T v) {
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    bytes_.append(raw, sizeof(T));
  }

  std::string bytes_;
};

static_assert(sizeof(float) == 4, "model files store IEEE single-precision floats");
static_assert(std::endian::native == std::endian::little, "values are copied as stored");

}  // namespace tarkel
