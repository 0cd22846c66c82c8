#pragma once

// The growing text of an MDL file. Pieces are appended in place into one
// buffer (numbers formatted straight into it), which keeps writing large
// models fast.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/mdl/mdl_number_format.h"
#include "model/geometry_types.h"

namespace tarkel {

class MdlTextSink {
 public:
  // Reserves room for `expectedSize` bytes; the text may grow beyond it.
  explicit MdlTextSink(std::size_t expectedSize);

  MdlTextSink& Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
    return *this;
  }

  MdlTextSink& Int(int64_t value) {
    char* at = Room(24);
    used_ = static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - buffer_.data());
    return *this;
  }

  MdlTextSink& Float(float value) {
    char* at = Room(kMaxMdlFloatChars);
    used_ = static_cast<std::size_t>(FormatMdlFloat(at, value) - buffer_.data());
    return *this;
  }

  // A string in double quotes. A quote cannot stand inside an MDL string, so
  // any quote in `text` is written as an apostrophe.
  MdlTextSink& Quoted(std::string_view text) {
    Put("\"");
    char* at = Room(text.size());
    std::replace_copy(text.begin(), text.end(), at, '"', '\'');
    used_ += text.size();
    return Put("\"");
  }

  // "{ x, y, z }"
  MdlTextSink& Braced(const Vec3& v) {
    return Put("{ ").Float(v.x).Put(", ").Float(v.y).Put(", ").Float(v.z).Put(" }");
  }

  MdlTextSink& EndLine() { return Put("\r\n"); }

  std::string_view View() const { return {buffer_.data(), used_}; }

  std::string Take() {
    buffer_.resize(used_);
    used_ = 0;
    return std::move(buffer_);
  }

 private:
  char* Room(std::size_t size) {
    if (buffer_.size() - used_ < size) Grow(size);
    return buffer_.data() + used_;
  }

  void Grow(std::size_t size);

  std::string buffer_;
  std::size_t used_ = 0;
};

}  // namespace tarkel
