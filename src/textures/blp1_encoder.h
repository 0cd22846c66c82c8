#pragma once

// Writing Warcraft III textures (BLP1) with JPEG content, the layout the game
// and every BLP1 reader expect: a shared JPEG header stored once, then each
// mipmap level's own JPEG data, the first level at byte 1180.

#include <string>

#include "model/read_outcome.h"
#include "textures/rgba_image.h"

namespace tarkel {

// JPEG quality of written textures.
inline constexpr int kBlp1JpegQuality = 100;

// Byte at which mipmap 0's data starts in every file we write.
inline constexpr std::size_t kBlp1FirstMipmapOffset = 1180;

// The whole file for `image`: alpha bits 8, picture type 4, a full mipmap
// chain down to 1 × 1 (at most 16 levels, each made by NextMipmapLevel).
// Each level is one JPEG stream of four channels stored blue, green, red,
// alpha; the part before its frame's dimensions is the same for every level
// and is stored once as the shared header (byte 156 holds its size, byte 160
// its bytes, zeros fill up to byte 1180). The error (CannotWrite, naming
// `fileName`) can only come from the JPEG encoder.
Expected<std::string> EncodeBlp1(const RgbaImage& image, const std::string& fileName);

// The next smaller level: each side halved (a side of 1 stays 1), keeping the
// pixel at every even column of every even row.
RgbaImage NextMipmapLevel(const RgbaImage& image);

}  // namespace tarkel
