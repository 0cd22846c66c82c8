#pragma once

// The 4 × 4 pixel blocks of DXT-compressed WoW textures, decoded as the
// conversion to Warcraft III textures expects: colours expand 5 and 6 bit
// values by multiplying (31 gives 248, not 255), interpolation divides
// channel by channel with integer division, and DXT3's 4-bit alpha becomes
// value × 16 (15 gives 240).

#include <cstdint>
#include <string_view>

#include "textures/rgba_image.h"

namespace tarkel {

enum class DxtFormat { Dxt1, Dxt3, Dxt5 };

// Bytes of one block: 8 for DXT1, 16 for DXT3 and DXT5.
std::size_t DxtBlockBytes(DxtFormat format);

// Decodes the blocks of a width × height picture, row of blocks by row of
// blocks; pixels of edge blocks outside the picture are dropped. `blocks`
// must hold every block (the caller checks its size).
RgbaImage DecodeDxtImage(DxtFormat format, std::string_view blocks, int32_t width, int32_t height);

// Blocks a width × height picture takes.
uint64_t DxtBlockCount(int32_t width, int32_t height);

}  // namespace tarkel
