/*
 * Decodes DXT1, DXT3 and DXT5 texture data into RGBA pixels. DecodeDxtImage walks the blocks in
 * order, one row of blocks after another, and hands each block to DecodeDxtBlock. DecodeDxtBlock
 * first fills a 16-entry alpha array: none for DXT1, 4-bit values for DXT3, an interpolated table
 * for DXT5. DecodeColourHalf then writes 16 RGBA pixels into a 64-byte buffer. Those pixels are
 * copied into the image, and any that fall outside the picture are dropped.
 */
#include "textures/dxt_blocks.h"

#include <array>
#include <cassert>
#include <cstring>

namespace tarkel {

namespace {

using Colour = std::array<uint8_t, 3>;  // red, green, blue

// Little-endian read: bytes 0x34, 0x12 give 0x1234.
uint16_t U16At(std::string_view bytes, std::size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// Red is the top 5 bits, green the middle 6 and blue the low 5, so 0xFFFF gives (248, 252, 248).
Colour Expand565(uint16_t packed) {
  return Colour{static_cast<uint8_t>((packed >> 11) * 8),
                static_cast<uint8_t>(((packed >> 5) & 0x3F) * 4),
                static_cast<uint8_t>((packed & 0x1F) * 8)};
}

// Weighted mean per channel, truncated: a=200 with weight 2 and b=100 with weight 1 give (400 +
// 100) / 3 = 166.
Colour Mix(const Colour& a, int weightA, const Colour& b, int weightB) {
  Colour mixed{};
  for (std::size_t c = 0; c < 3; ++c) {
    mixed[c] = static_cast<uint8_t>((weightA * a[c] + weightB * b[c]) / (weightA + weightB));
  }
  return mixed;
}

// The colour half of a block (8 bytes): colours, table, indices. `alpha`
// holds the alpha of each pixel from the block's alpha half; DXT1 has none
// and gets 255, or 0 for the black entry of a three-colour block.
void DecodeColourHalf(std::string_view half, bool fourColoursAlways, const uint8_t alpha[16],
                      uint8_t out[64]) {
  const uint16_t packed0 = U16At(half, 0);
  const uint16_t packed1 = U16At(half, 2);
  std::array<Colour, 4> table{Expand565(packed0), Expand565(packed1), Colour{}, Colour{}};
  // DXT3 and DXT5 always use the four-colour table. DXT1 uses it only when packed0 > packed1, so
  // equal values select the three-colour table with its black, transparent entry 3.
  const bool fourColours = fourColoursAlways || packed0 > packed1;
  if (fourColours) {
    table[2] = Mix(table[0], 2, table[1], 1);
    table[3] = Mix(table[0], 1, table[1], 2);
  } else {
    table[2] = Mix(table[0], 1, table[1], 1);  // entry 3 stays black
  }
  for (int row = 0; row < 4; ++row) {
    // Each row byte holds four 2-bit indices, column 0 in the lowest bits: 0b11100100 gives
    // indices 0, 1, 2, 3 across the row.
    const auto indices = static_cast<uint8_t>(half[4 + row]);
    for (int column = 0; column < 4; ++column) {
      const int pixel = row * 4 + column;
      const int index = (indices >> (2 * column)) & 3;
      uint8_t* target = out + pixel * 4;
      std::memcpy(target, table[index].data(), 3);
      if (alpha != nullptr) {
        target[3] = alpha[pixel];
      } else {
        // Only DXT1 reaches this branch; there only entry 3 of a three-colour block is
        // transparent.
        target[3] = !fourColours && index == 3 ? 0 : 255;
      }
    }
  }
}

void ExplicitAlpha(std::string_view half, uint8_t alpha[16]) {
  for (int pixel = 0; pixel < 16; ++pixel) {
    // Two pixels share a byte, the even pixel in the low nibble, so bytes 0..7 cover all 16
    // pixels.
    const auto byte = static_cast<uint8_t>(half[pixel / 2]);
    const int nibble = pixel % 2 == 0 ? byte & 0x0F : byte >> 4;
    alpha[pixel] = static_cast<uint8_t>(nibble * 16);
  }
}

// DXT5: two reference alphas and 3-bit indices, lowest bits first.
void InterpolatedAlpha(std::string_view half, uint8_t alpha[16]) {
  const int alpha0 = static_cast<uint8_t>(half[0]);
  const int alpha1 = static_cast<uint8_t>(half[1]);
  std::array<uint8_t, 8> table{static_cast<uint8_t>(alpha0), static_cast<uint8_t>(alpha1)};
  // With alpha0 > alpha1, six values are interpolated: alpha0=255, alpha1=0 and i=1 give 6*255/7 =
  // 218. Otherwise four are interpolated and the last two are fixed at 0 and 255.
  if (alpha0 > alpha1) {
    for (int i = 1; i < 7; ++i)
      table[i + 1] = static_cast<uint8_t>(((7 - i) * alpha0 + i * alpha1) / 7);
  } else {
    for (int i = 1; i < 5; ++i)
      table[i + 1] = static_cast<uint8_t>(((5 - i) * alpha0 + i * alpha1) / 5);
    table[6] = 0;
    table[7] = 255;
  }
  uint64_t bits = 0;
  // Six bytes give 48 bits, which hold sixteen 3-bit indices with pixel 0 in the lowest bits.
  for (int i = 0; i < 6; ++i) bits |= uint64_t{static_cast<uint8_t>(half[2 + i])} << (8 * i);
  for (int pixel = 0; pixel < 16; ++pixel) alpha[pixel] = table[(bits >> (3 * pixel)) & 7];
}

// One block into 16 pixels, row by row.
void DecodeDxtBlock(DxtFormat format, std::string_view block, uint8_t out[64]) {
  if (format == DxtFormat::Dxt1) {
    DecodeColourHalf(block, false, nullptr, out);
    return;
  }
  uint8_t alpha[16];
  if (format == DxtFormat::Dxt3) {
    ExplicitAlpha(block, alpha);
  } else {
    InterpolatedAlpha(block, alpha);
  }
  // The colour half comes after the 8-byte alpha half.
  DecodeColourHalf(block.substr(8), true, alpha, out);
}

}  // namespace

std::size_t DxtBlockBytes(DxtFormat format) {
  return format == DxtFormat::Dxt1 ? 8 : 16;
}

uint64_t DxtBlockCount(int32_t width, int32_t height) {
  // Each side is rounded up to whole blocks: 5 × 3 gives 2 × 1 = 2 blocks.
  return ((static_cast<uint64_t>(width) + 3) / 4) * ((static_cast<uint64_t>(height) + 3) / 4);
}

RgbaImage DecodeDxtImage(DxtFormat format, std::string_view blocks, int32_t width, int32_t height) {
  assert(blocks.size() / DxtBlockBytes(format) >= DxtBlockCount(width, height));
  RgbaImage image = BlankImage(width, height);
  const std::size_t blockBytes = DxtBlockBytes(format);
  const int32_t blocksAcross = (width + 3) / 4;
  const int32_t blocksDown = (height + 3) / 4;
  uint8_t decoded[64];
  std::size_t next = 0;
  for (int32_t blockY = 0; blockY < blocksDown; ++blockY) {
    // `next` advances one block per step, so the blocks are read back to back in the same order
    // they are laid out.
    for (int32_t blockX = 0; blockX < blocksAcross; ++blockX, next += blockBytes) {
      DecodeDxtBlock(format, blocks.substr(next, blockBytes), decoded);
      for (int32_t row = 0; row < 4; ++row) {
        const int32_t y = blockY * 4 + row;
        // In an edge block, rows and columns past the picture are skipped: a 5-wide picture keeps
        // only column 0 of its second block column.
        if (y >= height) break;
        for (int32_t column = 0; column < 4; ++column) {
          const int32_t x = blockX * 4 + column;
          if (x >= width) break;
          std::memcpy(&image.Pixels[(static_cast<std::size_t>(y) * width + x) * 4],
                      decoded + (row * 4 + column) * 4, 4);
        }
      }
    }
  }
  return image;
}

}  // namespace tarkel
