/*
 * Decodes mipmap 0 of a BLP1 texture into RGBA pixels. DecodeBlp1 reads the fixed header:
 * signature, compression, alpha bits, width, height, then sixteen mipmap offsets and sixteen
 * sizes. It checks the picture size and that mipmap 0 starts inside the file, then cuts out mipmap
 * 0's bytes. Compression 1 goes to the palette path and every other value to the JPEG path. Both
 * paths read the parsed header and report failures as FormatErrors that name a byte offset.
 */
#include "textures/blp1_decoder.h"

#include <array>

#include "model/byte_reader.h"
#include "textures/jpeg_codec.h"
#include "textures/palette_image.h"

namespace tarkel {

namespace {

// The offset and size tables hold sixteen entries each. All of them are read so that the reader
// ends up past both tables, though only entry 0 is used.
constexpr std::size_t kMipmapSlots = 16;
// Byte 156 holds the shared JPEG header's size, and the header's bytes follow at 160. The palette
// path also treats 156 as the end of the fixed header, so a palette must fit between here and
// mipmap 0.
constexpr std::size_t kJpegHeaderSizeOffset = 156;

struct Blp1Header {
  int32_t Compression = 0;
  int32_t AlphaBits = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::array<uint32_t, kMipmapSlots> MipmapOffsets{};
  std::array<uint32_t, kMipmapSlots> MipmapSizes{};
};

Expected<RgbaImage> DecodePaletteContent(std::string_view bytes, const Blp1Header& header,
                                         std::string_view mipmap, const std::string& file) {
  const std::size_t start = header.MipmapOffsets[0];
  // Example: with the 1024-byte palette, mipmap 0 must start at byte 156 + 1024 = 1180 or later.
  if (start < kJpegHeaderSizeOffset + kPaletteBytes) {
    // Byte 28 is where the offset table begins: 4 signature bytes, four 32-bit fields, then 8
    // skipped bytes.
    return ErrorAtByte(
        FormatErrorKind::BadReference, file, 28,
        "mipmap 0 at byte " + std::to_string(start) + " leaves no room for the palette before it");
  }
  const std::string_view palette = bytes.substr(start - kPaletteBytes, kPaletteBytes);
  // A depth the format does not define is taken for a writer's slip over 8
  // bits: the plane then holds one byte per pixel, and if it does not, the
  // pixels it does not reach stay opaque.
  const int alphaBits = header.AlphaBits == 0 || header.AlphaBits == 1 || header.AlphaBits == 4
                            ? header.AlphaBits
                            : 8;
  // ExpandPaletteImage fails when mipmap holds fewer bytes than Width × Height indices. The error
  // then points just past the bytes that were there.
  auto image = ExpandPaletteImage(palette, mipmap, header.Width, header.Height, alphaBits);
  if (!image) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, start + mipmap.size(),
                       "mipmap 0 holds " + std::to_string(mipmap.size()) + " bytes, " +
                           std::to_string(static_cast<int64_t>(header.Width) * header.Height) +
                           " palette indices are needed");
  }
  return std::move(*image);
}

Expected<RgbaImage> DecodeJpegContent(std::string_view bytes, const Blp1Header& header,
                                      std::string_view mipmap, const std::string& file) {
  ByteReader reader(bytes);
  reader.Seek(kJpegHeaderSizeOffset);
  const uint32_t sharedSize = reader.U32();
  if (reader.Failed()) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, reader.FailureOffset(),
                       "the JPEG header size is missing");
  }
  // A size larger than the rest of the file makes Bytes fail, and the error names the size field
  // at byte 156.
  const std::string_view shared = reader.Bytes(sharedSize);
  if (reader.Failed()) {
    return ErrorAtByte(
        FormatErrorKind::BadReference, file, kJpegHeaderSizeOffset,
        "a JPEG header of " + std::to_string(sharedSize) + " bytes does not fit in the file");
  }
  // DecodeBlp1 already cut mipmap at the file's end, so a view shorter than the table's size means
  // the file was truncated. Unlike palette content, a JPEG stream is not decoded in part.
  if (mipmap.size() < header.MipmapSizes[0]) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, bytes.size(),
                       "mipmap 0 is cut short: " + std::to_string(mipmap.size()) + " of " +
                           std::to_string(header.MipmapSizes[0]) + " bytes");
  }
  std::string stream;
  stream.reserve(shared.size() + mipmap.size());
  // The shared header followed by the level's own bytes forms one complete JPEG stream.
  stream.append(shared).append(mipmap);
  RgbaImage image = BlankImage(header.Width, header.Height);
  if (auto failure =
          DecodeFourChannelJpeg(stream, header.Width, header.Height, image.Pixels.data())) {
    return ErrorAtByte(FormatErrorKind::UnexpectedText, file, header.MipmapOffsets[0],
                       std::move(*failure));
  }
  // Stored blue, green, red, alpha.
  const bool opaque = header.AlphaBits == 0;
  // Swapping bytes 0 and 2 of each pixel turns blue, green, red, alpha into red, green, blue,
  // alpha. Alpha bits 0 also forces every alpha to 255.
  for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
    std::swap(image.Pixels[i], image.Pixels[i + 2]);
    if (opaque) image.Pixels[i + 3] = 255;
  }
  return image;
}

}  // namespace

Expected<RgbaImage> DecodeBlp1(std::string_view bytes, const std::string& fileName) {
  ByteReader reader(bytes);
  if (reader.Bytes(4) != "BLP1") {
    return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{}, "no BLP1 signature"};
  }
  Blp1Header header;
  header.Compression = reader.I32();
  header.AlphaBits = reader.I32();
  header.Width = reader.I32();
  header.Height = reader.I32();
  reader.Skip(8);  // picture type, has-mipmaps
  for (auto& offset : header.MipmapOffsets) offset = reader.U32();
  for (auto& size : header.MipmapSizes) size = reader.U32();
  // One check after all the reads covers every field, because the reader keeps the offset of its
  // first overrun.
  if (reader.Failed()) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, fileName, reader.FailureOffset(),
                       "the header is cut short");
  }
  // 12 is the byte of the width field, which is named when the size is rejected.
  if (auto bad = CheckImageSize(header.Width, header.Height, fileName, 12)) return *bad;

  const std::size_t start = header.MipmapOffsets[0];
  // A start equal to the file size is allowed. Mipmap is then empty, and each content path reports
  // the shortage in its own way.
  if (start > bytes.size()) {
    return ErrorAtByte(FormatErrorKind::BadReference, fileName, 28,
                       "mipmap 0 at byte " + std::to_string(start) + " lies past the end (" +
                           std::to_string(bytes.size()) + " bytes)");
  }
  // A size reaching past the end is cut at the end: palette content copes
  // (missing alpha is opaque), JPEG content reports it.
  const std::string_view mipmap = bytes.substr(start, header.MipmapSizes[0]);
  // Compression 1 is palette content; 0 and any other value are decoded as JPEG.
  if (header.Compression == 1) return DecodePaletteContent(bytes, header, mipmap, fileName);
  return DecodeJpegContent(bytes, header, mipmap, fileName);
}

}  // namespace tarkel
