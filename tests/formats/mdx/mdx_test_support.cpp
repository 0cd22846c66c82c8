#include "formats/mdx/mdx_test_support.h"

#include <algorithm>

namespace tarkel::mdx_test {

std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Bytes FileStart(std::string_view name) {
  Bytes header;
  header.Text(name, 336).U32(0).Floats({5, -1, -2, -3, 1, 2, 3}).I32(150);
  Bytes file;
  file.Tag("MDLX").Chunk("VERS", Bytes().I32(800)).Chunk("MODL", header);
  return file;
}

std::string MdxFile(const Bytes& chunks) {
  return FileStart().Append(chunks).Str();
}

Bytes TriangleGeosets() {
  Bytes geoset;
  geoset.Tag("VRTX").U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  geoset.Tag("NRMS").U32(3).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
  geoset.Tag("PTYP").U32(1).U32(4).Tag("PCNT").U32(1).U32(3);
  geoset.Tag("PVTX").U32(3).U16(0).U16(1).U16(2);
  geoset.Tag("GNDX").U32(3).U8(0).U8(0).U8(0);
  geoset.Tag("MTGC").U32(1).U32(1).Tag("MATS").U32(1).I32(0);
  geoset.I32(0).I32(0).U32(0).Floats({1, 0, 0, 0, 1, 1, 0}).U32(0);
  geoset.Tag("UVAS").U32(1).Tag("UVBS").U32(3).Floats({0, 0, 1, 0, 0, 1});
  return Bytes().Chunk("GEOS", Bytes().Record(geoset));
}

Bytes NodeHeader(std::string_view name, int32_t objectId, int32_t parent, uint32_t flags,
                 const Bytes& tracks) {
  Bytes node;
  node.Text(name, 80).I32(objectId).I32(parent).U32(flags).Append(tracks);
  return Bytes().Record(node);
}

Bytes Track(std::string_view tag, uint32_t keyCount, int32_t interpolation, int32_t globalSeq,
            const Bytes& keys) {
  Bytes track;
  track.Tag(tag).U32(keyCount).I32(interpolation).I32(globalSeq).Append(keys);
  return track;
}

std::string FirstDifference(const std::string& written, const std::string& expected) {
  if (written == expected) return "same";
  const auto at = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
  return "sizes " + std::to_string(written.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at.first - written.begin());
}

uint32_t WordAfter(const std::string& bytes, std::string_view tag, std::size_t offset) {
  const std::size_t at = bytes.find(tag);
  uint32_t word = 0;
  if (at != std::string::npos && at + offset + 4 <= bytes.size()) {
    std::memcpy(&word, bytes.data() + at + offset, 4);
  }
  return word;
}

}  // namespace tarkel::mdx_test
