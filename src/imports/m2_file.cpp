/*
 * Implements bounds-checked reading of M2 model bytes, animation tracks and the header. Every
 * array reference goes through Array or HeaderArray into Span, which checks the offset and extent
 * before it builds an M2Array. Fail keeps only the first fault, and after it Span returns empty
 * arrays, so callers loop over nothing. Spend caps the elements built in proportion to the file's
 * size. ReadTrack checks global-sequence references against the model, so the model's global
 * sequences must be filled before any track is read.
 */
#include "imports/m2_file.h"

#include <array>
#include <string>

namespace tarkel::m2 {

namespace {

// Elements the import may build per byte of the file. Real models use each
// record a few times at most (one vertex array serves four views).
constexpr uint64_t kElementsPerByte = 8;
// The budget in Spend is kMinimumBudget plus kElementsPerByte per file byte: a 10,000-byte file
// allows 65,536 + 80,000 = 145,536 elements in all.
constexpr uint64_t kMinimumBudget = 1 << 16;

// Values per key: the value, and for Hermite and Bezier tracks the two
// tangents after it.
uint32_t ValuesPerKey(int32_t interpType, int32_t components) {
  // A three-component Hermite or Bezier track has 3 × 3 = 9 values per key, read as value,
  // in-tangent, out-tangent; other tracks have 3.
  return static_cast<uint32_t>(components) * (UsesTangents(interpType) ? 3 : 1);
}

float DecodeValue(ByteReader& values, TrackValues encoding) {
  switch (encoding) {
    case TrackValues::Float:
      return values.F32();
    case TrackValues::Alpha16:
      return static_cast<float>(values.U16()) / 32767.0F;
    case TrackValues::Visibility32:
      return static_cast<float>(values.I32()) / 32767.0F;
  }
  return 0;
}

uint32_t ValueSize(TrackValues encoding) {
  return encoding == TrackValues::Alpha16 ? 2 : 4;
}

}  // namespace

void M2File::Fail(FormatErrorKind kind, std::size_t place, std::string detail) {
  if (!error_) error_ = FormatError{kind, file_, ByteOffset{place}, std::move(detail)};
}

bool M2File::Spend(uint64_t count, const char* what, std::size_t place) {
  const uint64_t budget = kMinimumBudget + kElementsPerByte * bytes_.size();
  // spent_ only grows when `count` fits in what is left, so it never exceeds the budget and
  // `budget - spent_` cannot wrap. Once the file has failed, every call refuses, and the Fail
  // below keeps the earlier error.
  if (!Failed() && count <= budget - spent_) {
    spent_ += count;
    return true;
  }
  Fail(FormatErrorKind::CountTooLarge, place,
       std::string("the ") + what + " add up to more than a file of " +
           std::to_string(bytes_.size()) + " bytes can describe");
  return false;
}

M2Array M2File::Span(std::size_t place, uint32_t count, uint32_t offset, uint32_t elementSize,
                     const char* what) {
  // An empty array needs no bytes, so a zero count succeeds whatever its offset is; after a fault
  // every span is empty.
  if (Failed() || count == 0) return {};
  // Checked before substr, which throws for a start beyond the end. An offset equal to the size is
  // refused too, since a non-zero count needs at least one byte there.
  if (offset >= bytes_.size()) {
    Fail(FormatErrorKind::BadReference, place,
         std::string(what) + " at offset " + std::to_string(offset) + " lies past the end of the " +
             std::to_string(bytes_.size()) + "-byte file");
    return {};
  }
  const ByteReader rest(bytes_.substr(offset), offset);
  if (!rest.CanHold(count, elementSize)) {
    Fail(FormatErrorKind::CountTooLarge, place,
         std::string(what) + ": " + std::to_string(count) + " of " + std::to_string(elementSize) +
             " bytes at offset " + std::to_string(offset) + " run past the end of the " +
             std::to_string(bytes_.size()) + "-byte file");
    return {};
  }
  // The count is multiplied in size_t rather than uint32_t; CanHold has already confirmed that the
  // bytes exist.
  return M2Array(bytes_.substr(offset, std::size_t{count} * elementSize), offset, count,
                 elementSize);
}

M2Array M2File::Array(ByteReader& reference, uint32_t elementSize, const char* what) {
  // `place` is the offset of the count field, which is where the 8-byte reference starts; errors
  // name it.
  const std::size_t place = reference.Offset();
  const uint32_t count = reference.U32();
  const uint32_t offset = reference.U32();
  if (reference.Failed()) {
    Fail(FormatErrorKind::UnexpectedEnd, place, std::string("the reference to ") + what);
    return {};
  }
  return Span(place, count, offset, elementSize, what);
}

M2Array M2File::HeaderArray(std::size_t headerOffset, uint32_t elementSize, const char* what) {
  ByteReader header(bytes_);
  header.Seek(headerOffset);
  return Array(header, elementSize, what);
}

std::string M2File::Text(ByteReader& reference, const char* what) {
  const M2Array characters = Array(reference, 1, what);
  std::string text;
  // A reference with no zero byte yields all its characters, and a failed or empty reference
  // yields an empty string.
  text.reserve(characters.Count());
  for (uint32_t i = 0; i < characters.Count(); ++i) {
    const char c = static_cast<char>(characters.Record(i).U8());
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

std::optional<uint16_t> M2File::LookupEntry(const M2Array& lookup, uint32_t index, const char* what,
                                            std::size_t place) {
  if (!CheckIndex(index, lookup.Count(), what, place)) return std::nullopt;
  return lookup.U16(index);
}

bool M2File::CheckIndex(uint32_t index, uint32_t count, const char* what, std::size_t place) {
  if (index < count) return true;
  Fail(FormatErrorKind::BadReference, place,
       std::string(what) + " " + std::to_string(index) + " but the file has " +
           std::to_string(count));
  return false;
}

int32_t ReadTrack(M2File& file, ByteReader& block, Model& model, int32_t components,
                  TrackValues encoding, float scale) {
  // All eight fields are read before any check, so whenever the bytes are there the reader ends
  // past the 28-byte block (2+2+8+4+4+4+4). Callers that read consecutive blocks from one reader
  // therefore stay aligned.
  const std::size_t place = block.Offset();
  const uint16_t interpolation = block.U16();
  const uint16_t globalSequence = block.U16();
  block.Skip(8);  // interpolation ranges
  const uint32_t keyCount = block.U32();
  const uint32_t timestampsOffset = block.U32();
  const uint32_t valueCount = block.U32();
  const uint32_t valuesOffset = block.U32();
  if (block.Failed()) {
    file.Fail(FormatErrorKind::UnexpectedEnd, place, "a track block");
    return -1;
  }
  // A track with zero or one key counts as absent. The check comes after the reads so that
  // alignment holds.
  if (keyCount < 2 || file.Failed()) return -1;

  // Stored types count from 0, so a stored 0 becomes 1. Any type whose shifted value exceeds
  // kBezier is refused.
  const int32_t interpType = interpolation + 1;
  if (interpType > kBezier) {
    file.Fail(FormatErrorKind::BadNumber, place,
              "interpolation type " + std::to_string(interpolation) + " (0 to 3 expected)");
    return -1;
  }
  TController track(interpType, components, IndexOrNone(globalSequence));
  // A global sequence above kNoIndex means none. Any other value must index model.GlobalSequences.
  if (track.GlobalSeqId >= 0 &&
      !file.CheckIndex(globalSequence, static_cast<uint32_t>(model.GlobalSequences.size()),
                       "a track names global sequence", place)) {
    return -1;
  }
  if (valueCount < keyCount) {
    file.Fail(FormatErrorKind::CountTooLarge, place,
              "a track has " + std::to_string(keyCount) + " timestamps but " +
                  std::to_string(valueCount) + " values");
    return -1;
  }
  const uint32_t perKey = ValuesPerKey(interpType, components);
  // place + 12 and place + 20 are the offsets of the timestamp and value references inside the
  // block, so faults point at them.
  const M2Array timestamps = file.Span(place + 12, keyCount, timestampsOffset, 4, "timestamps");
  const M2Array values =
      file.Span(place + 20, keyCount, valuesOffset, perKey * ValueSize(encoding), "track values");
  if (!file.Spend(keyCount, "track keys", place)) return -1;

  track.ResizeKeys(keyCount);
  for (uint32_t k = 0; k < keyCount; ++k) {
    track.SetFrame(k, timestamps.Record(k).I32());
    ByteReader value = values.Record(k);
    // There is one reader per key, and it is consumed in order: the value, then the in-tangent,
    // then the out-tangent. `scale` applies to the tangents as well.
    const auto readVector = [&](std::span<float> vector) {
      for (float& component : vector) component = DecodeValue(value, encoding) * scale;
    };
    readVector(track.Value(k));
    if (perKey > static_cast<uint32_t>(components)) {
      readVector(track.InTan(k));
      readVector(track.OutTan(k));
    }
  }
  model.Controllers.push_back(std::move(track));
  return static_cast<int32_t>(model.Controllers.size()) - 1;
}

M2Header ReadHeader(M2File& file) {
  M2Header header;
  ByteReader name(file.Bytes());
  // The model name's reference sits at 0x08. Because the file holds kHeaderSize bytes, every
  // header seek stays inside it.
  name.Seek(0x08);
  header.Name = file.Text(name, "the model name");
  header.GlobalSequences = file.HeaderArray(0x14, 4, "the global sequences");
  header.Animations = file.HeaderArray(0x1C, 68, "the animations");
  header.Bones = file.HeaderArray(0x34, 108, "the bones");
  header.Vertices = file.HeaderArray(0x44, 48, "the vertices");
  header.Views = file.HeaderArray(0x4C, 44, "the views");
  header.Colours = file.HeaderArray(0x54, 56, "the colours");
  header.Textures = file.HeaderArray(0x5C, 16, "the textures");
  header.Transparencies = file.HeaderArray(0x64, kTrackSize, "the transparencies");
  header.TextureAnims = file.HeaderArray(0x74, 84, "the texture animations");
  header.RenderFlags = file.HeaderArray(0x84, 4, "the render flags");
  header.TextureUnitLookup = file.HeaderArray(0x9C, 2, "the texture-unit lookup");
  header.TextureAnimLookup = file.HeaderArray(0xAC, 2, "the texture-animation lookup");
  header.Attachments = file.HeaderArray(0x104, 48, "the attachments");
  header.Cameras = file.HeaderArray(0x124, 124, "the cameras");
  return header;
}

}  // namespace tarkel::m2
