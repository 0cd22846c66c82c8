#pragma once

// Small texture files built in code for the decoder and conversion tests.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/byte_reader.h"

namespace tarkel::fixtures {

// Palette entry i is blue i, green 2i, red 3i (mod 256), fourth byte 0.
inline std::string TestPalette() {
  std::string palette;
  for (int i = 0; i < 256; ++i) {
    palette += static_cast<char>(i);
    palette += static_cast<char>(2 * i);
    palette += static_cast<char>(3 * i);
    palette += '\0';
  }
  return palette;
}

// A BLP1 with palette content: header, palette at 156, mipmap 0 at 1180
// holding `indices` then `alphaPlane`.
inline std::string PaletteBlp1(int32_t width, int32_t height, int32_t alphaBits,
                               const std::string& indices, const std::string& alphaPlane) {
  ByteWriter out;
  out.Raw("BLP1");
  out.I32(1);
  out.I32(alphaBits);
  out.I32(width);
  out.I32(height);
  out.I32(4);
  out.I32(1);
  out.U32(1180);
  for (int i = 1; i < 16; ++i) out.U32(0);
  out.U32(static_cast<uint32_t>(indices.size() + alphaPlane.size()));
  for (int i = 1; i < 16; ++i) out.U32(0);
  out.Raw(TestPalette());
  out.Raw(indices);
  out.Raw(alphaPlane);
  return out.Take();
}

// A BLP2 header with mipmap 0 at 1172 after the palette, then `data`.
inline std::string Blp2File(uint8_t encoding, uint8_t alphaDepth, uint8_t alphaEncoding,
                            int32_t width, int32_t height, const std::string& data,
                            int32_t type = 1) {
  ByteWriter out;
  out.Raw("BLP2");
  out.I32(type);
  out.U8(encoding);
  out.U8(alphaDepth);
  out.U8(alphaEncoding);
  out.U8(1);
  out.I32(width);
  out.I32(height);
  out.U32(1172);
  for (int i = 1; i < 16; ++i) out.U32(0);
  out.U32(static_cast<uint32_t>(data.size()));
  for (int i = 1; i < 16; ++i) out.U32(0);
  out.Raw(TestPalette());
  out.Raw(data);
  return out.Take();
}

// 5-6-5 colour from 5-bit red, 6-bit green, 5-bit blue.
inline uint16_t Rgb565(int red, int green, int blue) {
  return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

// The colour half of a DXT block: two colours and one index byte per row.
inline std::string DxtColours(uint16_t colour0, uint16_t colour1,
                              const std::array<uint8_t, 4>& rows) {
  ByteWriter out;
  out.U16(colour0);
  out.U16(colour1);
  for (uint8_t row : rows) out.U8(row);
  return out.Take();
}

// An uncompressed true-colour TGA; `pixels` as stored (blue, green, red[, alpha]).
inline std::string Tga(uint16_t width, uint16_t height, uint8_t bits, bool topFirst,
                       const std::string& pixels, uint8_t imageType = 2) {
  ByteWriter out;
  out.U8(0);
  out.U8(0);
  out.U8(imageType);
  for (int i = 0; i < 5; ++i) out.U8(0);
  out.U16(0);
  out.U16(0);
  out.U16(width);
  out.U16(height);
  out.U8(bits);
  out.U8(static_cast<uint8_t>((topFirst ? 0x20 : 0) | (bits == 32 ? 8 : 0)));
  out.Raw(pixels);
  return out.Take();
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tarkel::fixtures
