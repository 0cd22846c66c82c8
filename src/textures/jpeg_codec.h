#pragma once

// Four-channel JPEG streams as BLP1 textures hold them: the channels are
// stored as they are given (blue, green, red, alpha), with no colour
// transform, every channel at full resolution.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarkel {

// Decodes `stream` into `out` (width × height × 4 bytes, channels in stored
// order). The stream must hold exactly four channels of the stated size;
// corrupt or cut-short data is an error, never a partly grey picture. Returns
// what went wrong, or nothing on success.
std::optional<std::string> DecodeFourChannelJpeg(std::string_view stream, int32_t width,
                                                 int32_t height, uint8_t* out);

// Encodes width × height × 4 bytes as one baseline JPEG stream with the
// standard tables at `quality` (1..100) into `out`. Returns what went wrong,
// or nothing on success.
std::optional<std::string> EncodeFourChannelJpeg(const uint8_t* pixels, int32_t width,
                                                 int32_t height, int quality, std::string& out);

}  // namespace tarkel
