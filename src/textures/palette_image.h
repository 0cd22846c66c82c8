#pragma once

// Paletted pictures as BLP1 and BLP2 files store them: one palette index per
// pixel, then an alpha plane of 0, 1, 4 or 8 bits per pixel.

#include <cstdint>
#include <optional>
#include <string_view>

#include "textures/rgba_image.h"

namespace tarkel {

inline constexpr std::size_t kPaletteBytes = 256 * 4;

// `palette` holds 256 entries of blue, green, red, unused; `data` starts at
// the first index. Bits of the alpha plane are taken from the lowest up. Alpha
// values the data does not reach (a plane cut short or left out) are opaque.
// Returns nothing when the indices themselves are not all there.
std::optional<RgbaImage> ExpandPaletteImage(std::string_view palette, std::string_view data,
                                            int32_t width, int32_t height, int alphaBits);

}  // namespace tarkel
