#include "textures/palette_image.h"

#include <cassert>

namespace tarkel {

namespace {

// Alpha of pixel i, or 255 when the plane does not reach it.
uint8_t AlphaAt(std::string_view plane, std::size_t i, int alphaBits) {
  switch (alphaBits) {
    case 1: {
      if (i / 8 >= plane.size()) return 255;
      const auto byte = static_cast<uint8_t>(plane[i / 8]);
      return (byte >> (i % 8)) & 1 ? 255 : 0;
    }
    case 4: {
      if (i / 2 >= plane.size()) return 255;
      const auto byte = static_cast<uint8_t>(plane[i / 2]);
      const int nibble = i % 2 == 0 ? byte & 0x0F : byte >> 4;
      return static_cast<uint8_t>(nibble * 17);  // 15 → 255
    }
    case 8:
      return i < plane.size() ? static_cast<uint8_t>(plane[i]) : 255;
    default:
      return 255;
  }
}

}  // namespace

std::optional<RgbaImage> ExpandPaletteImage(std::string_view palette, std::string_view data,
                                            int32_t width, int32_t height, int alphaBits) {
  assert(palette.size() == kPaletteBytes);
  if (!IsAcceptableImageSize(width, height)) return std::nullopt;
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (data.size() < pixels) return std::nullopt;
  const std::string_view alphaPlane = data.substr(pixels);
  RgbaImage image = BlankImage(width, height);
  uint8_t* out = image.Pixels.data();
  for (std::size_t i = 0; i < pixels; ++i, out += 4) {
    const std::size_t entry = static_cast<uint8_t>(data[i]) * std::size_t{4};
    out[0] = static_cast<uint8_t>(palette[entry + 2]);
    out[1] = static_cast<uint8_t>(palette[entry + 1]);
    out[2] = static_cast<uint8_t>(palette[entry]);
    out[3] = AlphaAt(alphaPlane, i, alphaBits);
  }
  return image;
}

}  // namespace tarkel
