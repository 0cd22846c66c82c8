#pragma once

// TGA and PNG pictures through stb_image, and the one entry point that
// decodes a texture file of any kind the editor reads.

#include <string>
#include <string_view>

#include "model/read_outcome.h"
#include "textures/rgba_image.h"

namespace tarkel {

// Uncompressed and run-length TGA of every kind stb_image reads (true
// colour, grey, colour-mapped; 15 to 32 bits), the identification field and
// colour map skipped or used as the header says, rows turned top row first.
// 24-bit and colour pictures without alpha come out opaque. A file whose
// pixel data is cut short is an error, never a picture padded with black.
// Errors: WrongFormat when the bytes are not a TGA picture; any other kind
// means a damaged file.
Expected<RgbaImage> DecodeTga(std::string_view bytes, const std::string& fileName);

// Any PNG picture, converted to eight-bit RGBA. Errors as for DecodeTga.
Expected<RgbaImage> DecodePng(std::string_view bytes, const std::string& fileName);

// The PNG file of `image`. Errors: CannotWrite when stb_image_write fails.
Expected<std::string> EncodePng(const RgbaImage& image, const std::string& fileName);

// BLP1, BLP2 or PNG by their signatures, anything else as TGA.
Expected<RgbaImage> DecodeAnyTexture(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
