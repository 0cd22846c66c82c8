/*
 * Reads TGA and PNG pictures through stb_image, writes PNG, and sends texture bytes to the right
 * decoder by their signature. DecodeAnyTexture tests for BLP1 and BLP2, then the PNG signature,
 * and treats anything else as TGA. A TGA first goes through CheckTgaData, so that cut data is an
 * error before stb_image sees it. Both formats end in DecodeWithStb, which checks the size
 * reported by stbi_info before the full load and copies the result into an RgbaImage.
 */
#include "textures/image_codecs.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <limits>

#include "model/byte_reader.h"
#include "textures/blp1_decoder.h"
#include "textures/blp2_decoder.h"

namespace tarkel {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Input shorter than the signature gives a shorter view, which cannot compare equal.
bool IsPng(std::string_view bytes) {
  return bytes.substr(0, kPngSignature.size()) == kPngSignature;
}

// stb_image reads a TGA as far as its header says and fills whatever the
// data does not hold with zeros. Walking the header and the run-length
// packets first tells a whole file from a cut one.
std::optional<FormatError> CheckTgaData(std::string_view bytes, const std::string& file) {
  // Reads the fixed header field by field: 18 bytes in all. A single Failed check after the last
  // read covers every read before it.
  ByteReader reader(bytes);
  const uint8_t idLength = reader.U8();
  const uint8_t colourMapType = reader.U8();
  const uint8_t imageType = reader.U8();
  reader.Skip(2);  // first colour-map entry
  const uint16_t colourMapLength = reader.U16();
  const uint8_t colourMapEntryBits = reader.U8();
  reader.Skip(4);  // origin
  const uint16_t width = reader.U16();
  const uint16_t height = reader.U16();
  const uint8_t pixelBits = reader.U8();
  reader.Skip(1);  // descriptor
  if (reader.Failed()) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, reader.FailureOffset(),
                       "the TGA header is cut short");
  }
  // Types 1, 2 and 3 are uncompressed colour-mapped, true-colour and grey pictures; 9, 10 and 11
  // are their run-length forms.
  const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                         imageType == 10 || imageType == 11;
  if (!knownType || colourMapType > 1 || pixelBits == 0) {
    return FormatError{FormatErrorKind::WrongFormat, file, WholeFile{}, "not a TGA picture"};
  }
  if (auto bad = CheckImageSize(width, height, file, 12)) return bad;
  reader.Skip(idLength);
  if (colourMapType == 1)
    reader.Skip(std::size_t{colourMapLength} * ((colourMapEntryBits + 7) / 8));
  if (reader.Failed()) {
    return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, reader.FailureOffset(),
                       "the TGA colour map is cut short");
  }
  const std::size_t pixelBytes = (pixelBits + 7) / 8;
  const uint64_t pixels = uint64_t{width} * height;
  // An uncompressed picture needs width × height × pixelBytes bytes after the colour map.
  if (imageType < 8) {
    if (!reader.CanHold(pixels, pixelBytes)) {
      return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, bytes.size(),
                         std::to_string(pixels) + " pixels of " + std::to_string(pixelBytes) +
                             " bytes do not fit in the data");
    }
    return std::nullopt;
  }
  // In each packet header, the low seven bits plus one give the pixel count. With the high bit
  // set, one pixel value repeats: 0x85 is 6 pixels stored in pixelBytes bytes. With it clear, the
  // pixels are stored one by one: 0x05 is 6 pixels in 6 × pixelBytes bytes.
  for (uint64_t done = 0; done < pixels;) {
    const uint8_t packet = reader.U8();
    const std::size_t count = (packet & 0x7F) + 1u;
    reader.Skip(packet & 0x80 ? pixelBytes : count * pixelBytes);
    if (reader.Failed()) {
      return ErrorAtByte(FormatErrorKind::UnexpectedEnd, file, reader.FailureOffset(),
                         "the run-length data ends after " + std::to_string(done) + " of " +
                             std::to_string(pixels) + " pixels");
    }
    done += count;
  }
  return std::nullopt;
}

// stb_image's verdict: a picture, a file it does not recognise, or a
// damaged one.
Expected<RgbaImage> DecodeWithStb(std::string_view bytes, const std::string& file) {
  // stb_image takes an int length, so larger buffers are refused before the cast that follows.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return FormatError{FormatErrorKind::CountTooLarge, file, WholeFile{}, "the file is too large"};
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reading only the header first lets the size check run before stb_image allocates any pixels.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    return FormatError{FormatErrorKind::WrongFormat, file, WholeFile{}, stbi_failure_reason()};
  }
  if (auto bad = CheckImageSize(width, height, file, 0)) return *bad;
  // Asking for four channels makes stb_image convert grey or RGB input to RGBA, which matches the
  // layout copied below.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    // The header was readable but decoding failed, so the file counts as damaged rather than
    // WrongFormat.
    return FormatError{FormatErrorKind::UnexpectedText, file, WholeFile{}, stbi_failure_reason()};
  }
  RgbaImage image = BlankImage(width, height);
  std::memcpy(image.Pixels.data(), pixels, image.Pixels.size());
  stbi_image_free(pixels);
  return image;
}

// Write callback for stb_image_write: each chunk is appended to the string passed as context.
void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

Expected<RgbaImage> DecodeTga(std::string_view bytes, const std::string& fileName) {
  if (IsPng(bytes)) {
    return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{}, "a PNG file"};
  }
  if (auto bad = CheckTgaData(bytes, fileName)) return *bad;
  return DecodeWithStb(bytes, fileName);
}

Expected<RgbaImage> DecodePng(std::string_view bytes, const std::string& fileName) {
  if (!IsPng(bytes)) {
    return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{}, "no PNG signature"};
  }
  return DecodeWithStb(bytes, fileName);
}

Expected<std::string> EncodePng(const RgbaImage& image, const std::string& fileName) {
  std::string out;
  // Rows are Width × 4 bytes apart, with four components per pixel.
  if (stbi_write_png_to_func(AppendToString, &out, image.Width, image.Height, 4,
                             image.Pixels.data(), image.Width * 4) == 0) {
    return FormatError{FormatErrorKind::CannotWrite, fileName, WholeFile{}, "PNG encoding failed"};
  }
  return out;
}

Expected<RgbaImage> DecodeAnyTexture(std::string_view bytes, const std::string& fileName) {
  const std::string_view signature = bytes.substr(0, 4);
  if (signature == "BLP1") return DecodeBlp1(bytes, fileName);
  if (signature == "BLP2") return DecodeBlp2(bytes, fileName);
  if (IsPng(bytes)) return DecodePng(bytes, fileName);
  // Unrecognised bytes fall through to TGA, whose header check reports WrongFormat when they are
  // not a TGA picture.
  return DecodeTga(bytes, fileName);
}

}  // namespace tarkel
