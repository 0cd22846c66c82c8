#pragma once

// Warcraft III textures (BLP1): the full-size picture (mipmap 0) of a file
// with JPEG or palette content.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/read_outcome.h"
#include "textures/rgba_image.h"

namespace tarkel {

// JPEG content: the shared JPEG header (its size at byte 156, its bytes from
// byte 160) joined to mipmap 0's bytes at the offset and size the header
// table gives, four channels stored blue, green, red, alpha.
// Palette content: the palette in the 1024 bytes before mipmap 0, then one
// index per pixel and the alpha plane.
//
// The alpha-bits field (byte 8) is honoured: 0 makes the picture opaque
// (whatever the JPEG's fourth channel or the bytes after the indices hold);
// palette content reads a plane of 1, 4 or 8 bits per pixel, and any other
// value as 8 bits; JPEG content keeps its fourth channel for any value but 0.
// Palette alpha that lies beyond mipmap 0's data is opaque.
//
// Errors: WrongFormat when the file does not start with "BLP1" (the texture
// report's "not a WC3 format"); any other kind means a damaged file.
Expected<RgbaImage> DecodeBlp1(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
