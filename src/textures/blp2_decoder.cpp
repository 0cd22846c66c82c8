/*
 * Classifies and decodes mipmap 0 of a BLP2 texture. ReadHeader pulls the fields that both
 * ClassifyBlp2 and DecodeBlp2 need, and ContentOf turns them into a Blp2Content. DecodeBlp2 checks
 * that content first and maps unsupported kinds to errors. It then reads the header a second time
 * to bounds-check it. Palette content goes to ExpandPaletteImage with the palette in the 1024
 * bytes before mipmap 0. DXT content is checked for enough blocks and passed to DecodeDxtImage in
 * the format DxtFormatOf picks.
 */
#include "textures/blp2_decoder.h"

#include "model/byte_reader.h"
#include "textures/dxt_blocks.h"
#include "textures/palette_image.h"

namespace tarkel {

namespace {

constexpr uint8_t kPaletteEncoding = 1;
constexpr uint8_t kDxtEncoding = 2;
constexpr uint8_t kDxt5AlphaEncoding = 7;
// The header is 4 signature bytes, a 4-byte type, four one-byte fields, 4 bytes each for width and
// height, then sixteen 32-bit offsets and sixteen 32-bit sizes: 20 + 128 = 148.
constexpr std::size_t kHeaderBytes = 148;  // fields up to the end of the mipmap size table

struct Blp2Header {
  int32_t Type = 0;
  uint8_t Encoding = 0;
  uint8_t AlphaDepth = 0;
  uint8_t AlphaEncoding = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint32_t Mipmap0Offset = 0;
};

// Reads only up to the first mipmap offset, which ends at byte 24. A short file shows up as
// reader.Failed() at the caller.
Blp2Header ReadHeader(ByteReader& reader) {
  Blp2Header header;
  reader.Skip(4);  // signature
  header.Type = reader.I32();
  header.Encoding = reader.U8();
  header.AlphaDepth = reader.U8();
  header.AlphaEncoding = reader.U8();
  reader.Skip(1);  // has-mipmaps
  header.Width = reader.I32();
  header.Height = reader.I32();
  header.Mipmap0Offset = reader.U32();
  return header;
}

// Type 1 with encoding 1 or 2 passes. The alpha depth is checked only for DXT, since palette
// content treats an unknown depth as opaque.
Blp2Content ContentOf(const Blp2Header& header) {
  if (header.Type != 1 ||
      (header.Encoding != kPaletteEncoding && header.Encoding != kDxtEncoding)) {
    return Blp2Content::UnsupportedType;
  }
  const uint8_t depth = header.AlphaDepth;
  if (header.Encoding == kDxtEncoding && depth != 0 && depth != 1 && depth != 4 && depth != 8) {
    return Blp2Content::UnknownCompression;
  }
  return Blp2Content::Supported;
}

// Alpha depth 4 is what WoW's own DXT3 files declare (explicit alpha holds 4
// bits per pixel); 8 is what other tools write for the same blocks.
DxtFormat DxtFormatOf(const Blp2Header& header) {
  // After ContentOf the depth here is 0, 1, 4 or 8, and 0 or 1 selects DXT1.
  if (header.AlphaDepth != 4 && header.AlphaDepth != 8) return DxtFormat::Dxt1;
  return header.AlphaEncoding == kDxt5AlphaEncoding ? DxtFormat::Dxt5 : DxtFormat::Dxt3;
}

}  // namespace

Blp2Content ClassifyBlp2(std::string_view bytes) {
  if (bytes.substr(0, 4) != "BLP2") return Blp2Content::NotBlp2;
  // Twelve bytes are enough for the type, encoding and alpha fields. A shorter file is called
  // Supported so that DecodeBlp2 gives its cut-short error rather than an unsupported one.
  if (bytes.size() < 12) return Blp2Content::Supported;  // DecodeBlp2 reports the damage
  ByteReader reader(bytes);
  return ContentOf(ReadHeader(reader));
}

Expected<RgbaImage> DecodeBlp2(std::string_view bytes, const std::string& fileName) {
  switch (ClassifyBlp2(bytes)) {
    case Blp2Content::Supported:
      break;
    case Blp2Content::NotBlp2:
      return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{}, "no BLP2 signature"};
    case Blp2Content::UnsupportedType:
      // Byte 4 is the type field; byte 9, used below, is the alpha depth.
      return ErrorAtByte(FormatErrorKind::UnsupportedVersion, fileName, 4,
                         "only palette and DXT content is read");
    case Blp2Content::UnknownCompression:
      return ErrorAtByte(FormatErrorKind::UnsupportedVersion, fileName, 9,
                         "DXT content needs an alpha depth of 0, 1, 4 or 8");
  }
  ByteReader reader(bytes);
  const Blp2Header header = ReadHeader(reader);
  // A file long enough to classify may still be shorter than the 148-byte header.
  if (reader.Failed() || bytes.size() < kHeaderBytes) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, fileName,
                       reader.Failed() ? reader.FailureOffset() : bytes.size(),
                       "the header is cut short");
  }
  if (auto bad = CheckImageSize(header.Width, header.Height, fileName, 12)) return *bad;
  // The offset is the first entry of the table at byte 20, which is why errors below name byte 20.
  const std::size_t start = header.Mipmap0Offset;
  if (start > bytes.size()) {
    return ErrorAtByte(FormatErrorKind::BadReference, fileName, 20,
                       "mipmap 0 at byte " + std::to_string(start) + " lies past the end (" +
                           std::to_string(bytes.size()) + " bytes)");
  }
  const std::string_view data = bytes.substr(start);

  if (header.Encoding == kPaletteEncoding) {
    // Example: the palette ends where mipmap 0 starts, so mipmap 0 must start at byte 148 + 1024 =
    // 1172 or later.
    if (start < kHeaderBytes + kPaletteBytes) {
      return ErrorAtByte(FormatErrorKind::BadReference, fileName, 20,
                         "mipmap 0 at byte " + std::to_string(start) +
                             " leaves no room for the palette before it");
    }
    // Unlike BLP1, an undefined depth here means no alpha plane is read at all, so the picture is
    // opaque.
    const int alphaBits = header.AlphaDepth == 1 || header.AlphaDepth == 4 || header.AlphaDepth == 8
                              ? header.AlphaDepth
                              : 0;
    // The indices and alpha come from mipmap 0 to the file's end; the size table is not consulted.
    auto image = ExpandPaletteImage(bytes.substr(start - kPaletteBytes, kPaletteBytes), data,
                                    header.Width, header.Height, alphaBits);
    if (!image) {
      return ErrorAtByte(FormatErrorKind::UnexpectedEnd, fileName, bytes.size(),
                         "mipmap 0 holds " + std::to_string(data.size()) + " bytes, " +
                             std::to_string(static_cast<int64_t>(header.Width) * header.Height) +
                             " palette indices are needed");
    }
    return std::move(*image);
  }

  const DxtFormat format = DxtFormatOf(header);
  const uint64_t blocks = DxtBlockCount(header.Width, header.Height);
  // Dividing the byte count keeps the product from overflowing. Example: 64 × 64 DXT1 needs 256
  // blocks of 8 bytes, so fewer than 2048 bytes fail.
  if (blocks > data.size() / DxtBlockBytes(format)) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, fileName, bytes.size(),
                       "mipmap 0 holds " + std::to_string(data.size()) + " bytes, " +
                           std::to_string(blocks) + " DXT blocks of " +
                           std::to_string(DxtBlockBytes(format)) + " bytes are needed");
  }
  return DecodeDxtImage(format, data, header.Width, header.Height);
}

}  // namespace tarkel
