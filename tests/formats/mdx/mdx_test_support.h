#pragma once

// Helpers for the MDX tests: the corpus files, and a small builder that
// writes MDX bytes by hand so fixtures state exactly what a file holds.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace tarkel::mdx_test {

inline std::filesystem::path CorpusFolder() {
  return std::filesystem::path(TARKEL_CORPUS_DIR) / "mdx";
}

// Every file of the corpus MDX folder, sorted by name; empty when the corpus
// is not there.
std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& folder);

// Little-endian bytes, written front to back.
class Bytes {
 public:
  Bytes& Tag(std::string_view tag) {
    text_.append(tag.substr(0, 4));
    return *this;
  }
  Bytes& I32(int32_t value) { return Raw(&value, 4); }
  Bytes& U32(uint32_t value) { return Raw(&value, 4); }
  Bytes& F32(float value) { return Raw(&value, 4); }
  Bytes& U16(uint16_t value) { return Raw(&value, 2); }
  Bytes& U8(uint8_t value) { return Raw(&value, 1); }
  Bytes& Floats(std::initializer_list<float> values) {
    for (const float value : values) F32(value);
    return *this;
  }
  Bytes& Ints(std::initializer_list<int32_t> values) {
    for (const int32_t value : values) I32(value);
    return *this;
  }
  // Text padded with zeros to `width` bytes.
  Bytes& Text(std::string_view text, std::size_t width) {
    text_.append(text.substr(0, width));
    text_.append(width - std::min(width, text.size()), '\0');
    return *this;
  }
  Bytes& Raw(std::string_view bytes) {
    text_.append(bytes);
    return *this;
  }
  Bytes& Append(const Bytes& other) {
    text_ += other.text_;
    return *this;
  }
  // `inner` with an inclusive size in front (the size counts itself).
  Bytes& Record(const Bytes& inner) {
    U32(static_cast<uint32_t>(inner.text_.size() + 4));
    return Append(inner);
  }
  // A chunk: tag, size of what follows, content.
  Bytes& Chunk(std::string_view tag, const Bytes& content) {
    Tag(tag);
    U32(static_cast<uint32_t>(content.text_.size()));
    return Append(content);
  }
  const std::string& Str() const { return text_; }
  std::size_t Size() const { return text_.size(); }

 private:
  Bytes& Raw(const void* data, std::size_t size) {
    text_.append(static_cast<const char*>(data), size);
    return *this;
  }
  std::string text_;
};

// "MDLX", the version chunk and a model header named `name`.
Bytes FileStart(std::string_view name = "Fixture");

// A file of the header chunks and then `chunks`.
std::string MdxFile(const Bytes& chunks);

// A one-triangle geoset chunk, so that fixtures load without the no-geosets
// notice.
Bytes TriangleGeosets();

// A node header with the given tracks appended inside its size.
Bytes NodeHeader(std::string_view name, int32_t objectId, int32_t parent, uint32_t flags,
                 const Bytes& tracks = {});

// A track block: tag, key count, interpolation code, global sequence id and
// the keys as given.
Bytes Track(std::string_view tag, uint32_t keyCount, int32_t interpolation, int32_t globalSeq,
            const Bytes& keys);

// A one-triangle geoset.
TGeoset Triangle();

// A model with one record of every kind, holding values the format can
// carry, as a reader of the text format would leave it: one track per
// animated property, numbered in the order an MDX file holds them.
Model EveryKind();

// Where `written` first differs from `expected`, for messages; "same" when
// they are equal.
std::string FirstDifference(const std::string& written, const std::string& expected);

// The 32-bit word `offset` bytes after the first `tag` in `bytes` (the tag's
// own first byte is offset 0).
uint32_t WordAfter(const std::string& bytes, std::string_view tag, std::size_t offset);

}  // namespace tarkel::mdx_test
