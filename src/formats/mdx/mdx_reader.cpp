#include "formats/mdx/mdx_reader.h"

#include <algorithm>

#include "formats/mdx/mdx_chunks.h"
#include "model/file_io.h"
#include "model/validate.h"

namespace tarkel {

namespace {

using mdx::Tag;
using mdx::TagText;

constexpr std::size_t kChunkHeader = 8;

FormatError ErrorAt(const std::string& file, FormatErrorKind kind, uint32_t tag, std::size_t offset,
                    std::string detail) {
  ErrorPlace place = ByteOffset{offset};
  if (tag != 0) place = ChunkOffset{TagText(tag), offset};
  return {kind, file, std::move(place), std::move(detail)};
}

// The version chunk is read before anything else: it decides the layout of
// the records that have fields of later versions. It normally comes first;
// any chunks before it are skipped by their sizes.
std::optional<FormatError> CheckVersion(std::string_view bytes, const std::string& file,
                                        int32_t& version) {
  ByteReader reader(bytes);
  reader.Skip(4);
  while (reader.Remaining() >= kChunkHeader) {
    const std::size_t start = reader.Offset();
    const uint32_t tag = reader.U32();
    const uint32_t size = reader.U32();
    if (tag == Tag("VERS")) {
      version = size >= 4 ? reader.I32() : 0;
      if (reader.Failed() || size < 4) {
        return ErrorAt(file, FormatErrorKind::UnexpectedEnd, tag, start,
                       "the version chunk holds no version");
      }
      if (IsKnownVersion(version)) return std::nullopt;
      return ErrorAt(file, FormatErrorKind::UnsupportedVersion, tag, start,
                     "version " + std::to_string(version) +
                         "; this program reads versions 800 (classic) and 900, 1000, 1100 and "
                         "1200 (Reforged)");
    }
    if (!reader.Skip(size)) break;
  }
  return FormatError{FormatErrorKind::WrongFormat, file, WholeFile{}, "no version chunk (VERS)"};
}

// The layout the writer produces for these arrays on its own: version and
// header, then every kind that has records, in the usual order.
bool IsUsualLayout(const std::vector<TMdxChunk>& chunks, const Model& model) {
  std::size_t at = 0;
  for (const auto& codec : mdx::ChunkCodecs()) {
    if (!codec.HasRecords(model)) continue;
    if (at == chunks.size() || chunks[at].Tag != codec.Tag) return false;
    ++at;
  }
  return at == chunks.size();
}

// A file without a model header is saved with one, which the writer puts
// before the first known chunk that follows it in the usual order; the layout
// lists it there, so that the saved file reads back to the same model.
void ListModelHeader(std::vector<TMdxChunk>& chunks) {
  const auto codecs = mdx::ChunkCodecs();
  auto rank = [&](uint32_t tag) {
    for (std::size_t i = 0; i < codecs.size(); ++i) {
      if (codecs[i].Tag == tag) return i;
    }
    return codecs.size();
  };
  const std::size_t header = rank(Tag("MODL"));
  auto at = chunks.begin();
  for (; at != chunks.end(); ++at) {
    if (at->Tag == Tag("MODL")) return;
    const std::size_t r = rank(at->Tag);
    if (r < codecs.size() && r > header) break;
  }
  for (auto after = at; after != chunks.end(); ++after) {
    if (after->Tag == Tag("MODL")) return;
  }
  chunks.insert(at, {Tag("MODL"), {}});
}

}  // namespace

Expected<LoadedModel> ReadMdxBytes(std::string_view bytes, const std::string& fileName) {
  if (bytes.substr(0, 4) != "MDLX") {
    return FormatError{FormatErrorKind::WrongFormat, fileName, ByteOffset{0},
                       "an MDX file starts with MDLX"};
  }
  int32_t version = 0;
  if (auto error = CheckVersion(bytes, fileName, version)) return *error;

  LoadedModel loaded;
  Model& model = loaded.Value;
  model.FormatVersion = version;
  mdx::ReadProblem problem;
  std::vector<TMdxChunk> layout;
  std::vector<uint32_t> kindsSeen;
  ByteReader file(bytes);
  file.Skip(4);
  // Fewer than eight bytes after the last chunk cannot start another; they are
  // padding some tools leave.
  while (!problem.Found && file.Remaining() >= kChunkHeader) {
    const std::size_t start = file.Offset();
    const uint32_t tag = file.U32();
    const uint32_t size = file.U32();
    if (size > file.Remaining()) {
      return ErrorAt(fileName, FormatErrorKind::UnexpectedEnd, tag, start,
                     "the chunk's size of " + std::to_string(size) + " bytes runs past the end (" +
                         std::to_string(file.Remaining()) + " bytes left)");
    }
    const mdx::ChunkCodec* codec = mdx::FindChunkCodec(tag);
    if (!codec) {
      layout.push_back({tag, std::string(file.Bytes(size))});
      continue;
    }
    // The writer puts each kind once, where its first chunk stood; a repeated
    // chunk joins the first, so the layout of its saved file is the same.
    if (std::find(kindsSeen.begin(), kindsSeen.end(), tag) == kindsSeen.end()) {
      kindsSeen.push_back(tag);
      layout.push_back({tag, {}});
    }
    // A chunk's records never reach past its size: what follows is the next
    // chunk, whatever its tag looks like.
    ByteReader chunk = file.Sub(size);
    mdx::ChunkInput in{chunk, chunk.Size(), tag, model, problem};
    codec->Read(in);
  }
  if (problem.Found) {
    return ErrorAt(fileName, problem.Kind, problem.ChunkTag, problem.Offset, problem.Detail);
  }
  // Triangles and vertex groups that point outside their geoset would send
  // every consumer out of bounds: such a model is refused as a whole.
  if (auto broken = Validate(model, fileName)) return *broken;
  ListModelHeader(layout);
  if (!IsUsualLayout(layout, model)) model.MdxLayout.Chunks = std::move(layout);
  return loaded;
}

Expected<LoadedModel> ReadMdx(const std::string& path) {
  Expected<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  return ReadMdxBytes(*bytes, path);
}

}  // namespace tarkel
