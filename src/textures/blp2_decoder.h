#pragma once

// World of Warcraft textures (BLP2): the full-size picture (mipmap 0) of a
// file with palette or DXT content.

#include <string>
#include <string_view>

#include "model/read_outcome.h"
#include "textures/rgba_image.h"

namespace tarkel {

// What a file holds, as far as the conversion to BLP1 cares.
enum class Blp2Content {
  Supported,           // palette, DXT1, DXT3 or DXT5 (the picture may still be damaged)
  NotBlp2,             // no "BLP2" signature
  UnsupportedType,     // JPEG type (type field not 1) or an encoding other than 1 and 2
  UnknownCompression,  // DXT with an alpha depth other than 0, 1, 4 and 8
};

// Classifies by the signature and the type, encoding and alpha-depth fields.
// A header too short to hold them is Supported: DecodeBlp2 reports the damage.
Blp2Content ClassifyBlp2(std::string_view bytes);

// Palette content: 256 entries (blue, green, red, unused) in the 1024 bytes
// before mipmap 0, one index per pixel, then an alpha plane of the alpha
// depth's bits (1, 4 or 8; any other depth is opaque). DXT content: alpha
// depth 0 or 1 is DXT1, 4 or 8 is DXT3, or DXT5 when the alpha-encoding
// field (byte 10) says 7. Only mipmap 0 is read.
//
// Errors: WrongFormat without the signature, UnsupportedVersion for content
// other than Supported, any other kind for a damaged file.
Expected<RgbaImage> DecodeBlp2(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
