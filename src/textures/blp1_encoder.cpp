/*
 * Writes an RGBA image as a BLP1 file with JPEG content. EncodeBlp1 swaps red and blue once, then
 * encodes each mipmap level as its own JPEG stream. It splits each stream where its FF C0 marker
 * ends (FrameSizeStart), keeps the part before the split once as the shared header, and appends
 * the rest to the level data. NextMipmapLevel halves the picture between levels. Last come the
 * fixed header, the shared JPEG header and zero padding, so that level 0 starts at
 * kBlp1FirstMipmapOffset.
 */
#include "textures/blp1_encoder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <optional>
#include <vector>

#include "model/byte_reader.h"
#include "textures/jpeg_codec.h"

namespace tarkel {

namespace {

constexpr std::size_t kMipmapSlots = 16;
constexpr std::size_t kSharedHeaderOffset = 160;

// Where a JPEG stream's baseline frame marker (FF C0) ends: everything before
// depends only on the quality, what follows starts with the frame's size.
std::optional<std::size_t> FrameSizeStart(std::string_view stream) {
  ByteReader reader(stream);
  // The two bytes FF D8 are compared as 0xD8FF, read low byte first.
  if (reader.U16() != 0xD8FF) return std::nullopt;  // SOI
  while (!reader.Failed()) {
    const uint8_t prefix = reader.U8();
    const uint8_t marker = reader.U8();
    if (prefix != 0xFF) return std::nullopt;
    // Position is just after C0. The next bytes, starting with the frame's length and size, begin
    // the part that differs per level.
    if (marker == 0xC0) return reader.Position();
    const uint8_t high = reader.U8();
    const uint8_t low = reader.U8();
    // Segment lengths are big-endian and include their own two bytes. Hence they are built from
    // two U8 reads and the skip is length − 2.
    const int length = high << 8 | low;
    if (length < 2) return std::nullopt;
    reader.Skip(length - 2u);
  }
  return std::nullopt;
}

FormatError EncoderFailure(const std::string& file, std::string detail) {
  return FormatError{FormatErrorKind::CannotWrite, file, WholeFile{}, std::move(detail)};
}

std::vector<uint8_t> SwapRedAndBlue(std::vector<uint8_t> pixels) {
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  return pixels;
}

}  // namespace

RgbaImage NextMipmapLevel(const RgbaImage& image) {
  // Example: 5 × 1 becomes 2 × 1, keeping columns 0 and 2 of row 0.
  const int32_t width = std::max(1, image.Width / 2);
  const int32_t height = std::max(1, image.Height / 2);
  RgbaImage next = BlankImage(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // A side of 1 keeps column or row 0; otherwise 2x and 2y lie inside.
      const std::size_t from = (static_cast<std::size_t>(2 * y) * image.Width + 2 * x) * 4;
      std::memcpy(&next.Pixels[(static_cast<std::size_t>(y) * width + x) * 4], &image.Pixels[from],
                  4);
    }
  }
  return next;
}

Expected<std::string> EncodeBlp1(const RgbaImage& image, const std::string& fileName) {
  assert(image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 4);
  // The file stores blue, green, red, alpha. Swapping once here is enough, because every smaller
  // level is made from this one.
  RgbaImage level{image.Width, image.Height, SwapRedAndBlue(image.Pixels)};
  std::string sharedHeader;
  std::string levelData;
  std::array<uint32_t, kMipmapSlots> offsets{};
  std::array<uint32_t, kMipmapSlots> sizes{};
  for (std::size_t slot = 0; slot < kMipmapSlots; ++slot) {
    std::string stream;
    if (auto failure = EncodeFourChannelJpeg(level.Pixels.data(), level.Width, level.Height,
                                             kBlp1JpegQuality, stream)) {
      return EncoderFailure(fileName, std::move(*failure));
    }
    const auto split = FrameSizeStart(stream);
    if (!split) return EncoderFailure(fileName, "the JPEG encoder wrote no baseline frame");
    const std::string_view header = std::string_view(stream).substr(0, *split);
    if (slot == 0) {
      sharedHeader = header;
    } else if (header != sharedHeader) {
      return EncoderFailure(fileName, "the JPEG encoder changed its tables between levels");
    }
    // Offsets count from byte 1180, where level 0's data starts.
    offsets[slot] = static_cast<uint32_t>(kBlp1FirstMipmapOffset + levelData.size());
    sizes[slot] = static_cast<uint32_t>(stream.size() - *split);
    levelData.append(stream, *split);
    // The loop ends after the 1 × 1 level or after sixteen levels, whichever comes first. Slots
    // that are not reached keep offset and size 0.
    if (level.Width == 1 && level.Height == 1) break;
    level = NextMipmapLevel(level);
  }
  // The shared header starts at byte 160 and must end by byte 1180, so it can be at most 1020
  // bytes.
  if (kSharedHeaderOffset + sharedHeader.size() > kBlp1FirstMipmapOffset) {
    return EncoderFailure(fileName, "the shared JPEG header does not fit before byte 1180");
  }

  ByteWriter out;
  out.Raw("BLP1");
  out.I32(0);  // JPEG content
  out.I32(8);  // alpha bits
  out.I32(image.Width);
  out.I32(image.Height);
  out.I32(4);  // picture type
  out.I32(1);  // has mipmaps
  for (const uint32_t offset : offsets) out.U32(offset);
  for (const uint32_t size : sizes) out.U32(size);
  out.U32(static_cast<uint32_t>(sharedHeader.size()));
  out.Raw(sharedHeader);
  // Zero padding brings the output to byte 1180, where the level data begins.
  out.Raw(std::string(kBlp1FirstMipmapOffset - out.Offset(), '\0'));
  out.Raw(levelData);
  return out.Take();
}

}  // namespace tarkel
