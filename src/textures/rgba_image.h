#pragma once

// A decoded picture: every decoder of the editor returns one of these and
// knows nothing of GL or Qt. Also the checks and errors decoders share.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/read_outcome.h"

namespace tarkel {

struct RgbaImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Pixels;  // Width × Height × 4 bytes: red, green, blue, alpha; top row first
  bool operator==(const RgbaImage&) const = default;
};

// Sizes a file may claim before anything is allocated for it: textures of
// either game stay far below, and a damaged header must not make us reserve
// gigabytes.
inline constexpr int64_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 24;

inline bool IsAcceptableImageSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// A decoder's error at a byte offset of the file.
inline FormatError ErrorAtByte(FormatErrorKind kind, const std::string& file, std::size_t offset,
                               std::string detail) {
  return FormatError{kind, file, ByteOffset{offset}, std::move(detail)};
}

// The error for a size read from a file header at `headerOffset` that is
// out of range, checked before anything is sized from it.
inline std::optional<FormatError> CheckImageSize(int64_t width, int64_t height,
                                                 const std::string& file,
                                                 std::size_t headerOffset) {
  if (IsAcceptableImageSize(width, height)) return std::nullopt;
  const auto kind =
      width <= 0 || height <= 0 ? FormatErrorKind::BadNumber : FormatErrorKind::CountTooLarge;
  return ErrorAtByte(kind, file, headerOffset,
                     "image size " + std::to_string(width) + "x" + std::to_string(height));
}

// An image of the given size with every byte 0.
inline RgbaImage BlankImage(int32_t width, int32_t height) {
  return RgbaImage{width, height,
                   std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
}

// Stands in for a texture that is missing or could not be decoded: 8 × 8
// pixels of grey 200 with alpha 200.
inline RgbaImage PlaceholderImage() {
  return RgbaImage{8, 8, std::vector<uint8_t>(256, 200)};
}

// Whether a texture's pixels are the placeholder's: composition treats such
// a texture as absent where a grey stand-in would only get in the way.
inline bool IsPlaceholder(const RgbaImage& image) {
  return image == PlaceholderImage();
}

}  // namespace tarkel
