/*
 * Builds small BLP2 files with the fixtures and checks DecodeBlp2 pixel by pixel: the colour and
 * alpha rules of each DXT encoding, odd sizes, palette alpha planes, ClassifyBlp2's verdicts and
 * truncated files. Going by the test names, the fixture's first argument picks the content (2 for
 * DXT blocks, 1 for palette indices) and its third picks the alpha encoding (0 for DXT1, 1 for
 * DXT3, 7 for DXT5). At reads the decoded image as four bytes per pixel, row after row, so pixel
 * (x, y) starts at byte (y × Width + x) × 4.
 */
#include "textures/blp2_decoder.h"

#include <gtest/gtest.h>

#include "texture_fixtures.h"

namespace tarkel {
namespace {

using fixtures::Blp2File;
using fixtures::DxtColours;
using fixtures::Rgb565;
using Pixel = std::array<uint8_t, 4>;

Pixel At(const RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.Pixels[(y * image.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Each pixel takes two bits, lowest pair first, so 0b11 10 01 00 read from the low end gives 0, 1,
// 2, 3 to the row's four pixels.
constexpr uint8_t kIndices0123 = 0b11100100;  // pixels take entries 0, 1, 2, 3

// Equal endpoints mean c0 is not greater than c1, so DXT1 uses three-colour mode: entry 2 is the
// mean and entry 3 is black with alpha 0. Alpha depths 0 and 1 must give the same result.
TEST(Blp2Decoder, Dxt1WithEqualColoursHasABlackTransparentFourthEntry) {
  const uint16_t red = Rgb565(31, 0, 0);
  const std::string block = DxtColours(red, red, {kIndices0123, 0, 0, 0});
  for (const uint8_t alphaDepth : {0, 1}) {
    const auto image = DecodeBlp2(Blp2File(2, alphaDepth, 0, 4, 4, block), "d.blp");
    ASSERT_TRUE(image) << Describe(image.error());
    EXPECT_EQ(At(*image, 0, 0), (Pixel{248, 0, 0, 255}));  // 31 × 8, not 255
    EXPECT_EQ(At(*image, 2, 0), (Pixel{248, 0, 0, 255}));  // (c0 + c1) div 2
    EXPECT_EQ(At(*image, 3, 0), (Pixel{0, 0, 0, 0}));
    // Rows 1 to 3 have index byte 0, so every pixel there takes entry 0, and (3, 3) shows red.
    EXPECT_EQ(At(*image, 3, 3), (Pixel{248, 0, 0, 255}));
  }
}

// The yellow first colour ranks above blue, so there are four opaque entries: entry 2 is (2c0 +
// c1) div 3 and entry 3 is (c0 + 2c1) div 3, both truncated.
TEST(Blp2Decoder, Dxt1WithAGreaterFirstColourInterpolatesFourOpaqueColours) {
  const std::string block =
      DxtColours(Rgb565(31, 63, 0), Rgb565(0, 0, 31), {kIndices0123, 0, 0, 0});
  const auto image = DecodeBlp2(Blp2File(2, 0, 0, 4, 4, block), "d.blp");
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 0, 0), (Pixel{248, 252, 0, 255}));
  EXPECT_EQ(At(*image, 1, 0), (Pixel{0, 0, 248, 255}));
  // Green 63 widens to 252, so red is (2 × 248 + 0) div 3 = 165, green is (2 × 252) div 3 = 168
  // and blue is 248 div 3 = 82.
  EXPECT_EQ(At(*image, 2, 0), (Pixel{165, 168, 82, 255}));
  EXPECT_EQ(At(*image, 3, 0), (Pixel{82, 84, 165, 255}));
}

// WoW's own DXT3 files declare an alpha depth of 4, other tools 8: both read
// the same explicit 4-bit alpha.
TEST(Blp2Decoder, Dxt3TakesAlphaTimesSixteenAndAlwaysFourColours) {
  // Sixteen 4-bit alpha values, two to a byte, with the low nibble for the earlier pixel; alpha ×
  // 16 means 15 gives 240, never 255.
  std::string alpha(8, '\0');
  alpha[0] = '\xF0';  // pixel 0: 0, pixel 1: 15
  alpha[1] = '\x18';  // pixel 2: 8, pixel 3: 1
  alpha[7] = '\x7A';  // pixel 14: 10, pixel 15: 7
  // Blue as c0 ranks below red as c1, a pair that DXT1 would read in three-colour mode. DXT3 still
  // interpolates, so pixel 2 gets (2 × blue + red) div 3 = (82, 0, 165).
  const std::string colours =
      DxtColours(Rgb565(0, 0, 31), Rgb565(31, 0, 0), {kIndices0123, 0, 0, kIndices0123});
  for (const uint8_t alphaDepth : {4, 8}) {
    SCOPED_TRACE(static_cast<int>(alphaDepth));
    const auto image = DecodeBlp2(Blp2File(2, alphaDepth, 1, 4, 4, alpha + colours), "d.blp");
    ASSERT_TRUE(image) << Describe(image.error());
    EXPECT_EQ(At(*image, 0, 0), (Pixel{0, 0, 248, 0}));
    EXPECT_EQ(At(*image, 1, 0), (Pixel{248, 0, 0, 240}));
    EXPECT_EQ(At(*image, 2, 0), (Pixel{82, 0, 165, 128}));
    EXPECT_EQ(At(*image, 3, 0), (Pixel{165, 0, 82, 16}));
    // Rows 1 and 2 have index 0 and alpha 0, so they are transparent blue.
    EXPECT_EQ(At(*image, 0, 1), (Pixel{0, 0, 248, 0}));
    // Row 3 repeats the index byte, so pixel 14 takes entry 2 with alpha 10 × 16 = 160.
    EXPECT_EQ(At(*image, 2, 3), (Pixel{82, 0, 165, 160}));
    EXPECT_EQ(At(*image, 3, 3), (Pixel{165, 0, 82, 112}));
  }
}

TEST(Blp2Decoder, Dxt5InterpolatesAlphaWhenTheAlphaEncodingSaysSo) {
  ByteWriter alpha;
  alpha.U8(255);
  alpha.U8(0);
  // Alpha 0 = 255 is greater than alpha 1 = 0, so the eight-value table applies. Three-bit codes
  // packed from bit 0 put pixel 1's code 1 at bit 3, pixel 2's code 2 at bit 6 and pixel 15's code
  // 7 at bit 45.
  const uint64_t bits = uint64_t{1} << 3 | uint64_t{2} << 6 | uint64_t{7} << 45;
  // The 48 index bits follow the two endpoints, low byte first.
  for (int i = 0; i < 6; ++i) alpha.U8(static_cast<uint8_t>(bits >> (8 * i)));
  const std::string colours = DxtColours(Rgb565(31, 0, 0), Rgb565(31, 0, 0), {});
  const auto image = DecodeBlp2(Blp2File(2, 8, 7, 4, 4, alpha.Take() + colours), "d.blp");
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 0, 0)[3], 255);
  EXPECT_EQ(At(*image, 1, 0)[3], 0);
  EXPECT_EQ(At(*image, 2, 0)[3], 218);  // (6 × 255 + 0) div 7
  // Code 7 is the last interpolated step: (1 × 255 + 6 × 0) div 7 = 36.
  EXPECT_EQ(At(*image, 3, 3)[3], 36);
  EXPECT_EQ(At(*image, 3, 3)[0], 248);  // three-colour mode never applies to DXT5
}

TEST(Blp2Decoder, OddSizesDropTheEdgeBlocksOverhang) {
  // A second colour of 0 keeps c0 the greater one, so this is four-colour mode, not the
  // three-colour one.
  const std::string left = DxtColours(Rgb565(31, 0, 0), 0, {});  // all entry 0: red
  const std::string right = DxtColours(Rgb565(0, 63, 0), 0, {});
  // A 5 × 3 picture needs two blocks across and one down. Columns 5 to 7 and row 3 of those blocks
  // fall outside and are dropped, so pixel (4, 2) comes from the second block.
  const auto image = DecodeBlp2(Blp2File(2, 0, 0, 5, 3, left + right), "d.blp");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 5);
  EXPECT_EQ(image->Height, 3);
  EXPECT_EQ(At(*image, 3, 2), (Pixel{248, 0, 0, 255}));
  EXPECT_EQ(At(*image, 4, 2), (Pixel{0, 252, 0, 255}));
}

TEST(Blp2Decoder, PaletteContentReadsTheAlphaPlaneOfItsDepth) {
  const std::string indices("\x01\x02\x03", 3);
  // The index bytes 1, 2, 3 come first, then the alpha plane, which at depth 8 holds one byte per
  // pixel.
  const auto eight = DecodeBlp2(Blp2File(1, 8, 8, 3, 1, indices + "\x10\x20\x30"), "p.blp");
  ASSERT_TRUE(eight);
  EXPECT_EQ(At(*eight, 0, 0), (Pixel{3, 2, 1, 0x10}));
  EXPECT_EQ(At(*eight, 2, 0), (Pixel{9, 6, 3, 0x30}));
  // At depth 1 the single byte 5 holds one bit per pixel from the low end (1, 0, 1), so pixel 1
  // gets 0 and pixel 2 gets 255.
  const auto one = DecodeBlp2(Blp2File(1, 1, 0, 3, 1, indices + "\x05"), "p.blp");
  ASSERT_TRUE(one);
  EXPECT_EQ(At(*one, 1, 0)[3], 0);
  EXPECT_EQ(At(*one, 2, 0)[3], 255);
  // Depth 0 ignores the trailing bytes and makes every pixel opaque.
  const auto none = DecodeBlp2(Blp2File(1, 0, 0, 3, 1, indices + "\x10\x20\x30"), "p.blp");
  ASSERT_TRUE(none);
  EXPECT_EQ(At(*none, 0, 0)[3], 255);
}

// Each case's classification must agree with DecodeBlp2: only Supported files decode.
TEST(Blp2Decoder, ClassifiesWhatTheConversionCannotRead) {
  const std::string block(16, '\0');
  struct Case {
    std::string File;
    Blp2Content Want;
  };
  std::string blp1 = Blp2File(2, 0, 0, 4, 4, block);
  // Overwriting the fourth byte turns the BLP2 magic into BLP1, which counts as NotBlp2, and so
  // does the two-byte "BL" file.
  blp1[3] = '1';
  const std::vector<Case> cases{
      {Blp2File(2, 0, 0, 4, 4, block), Blp2Content::Supported},
      {Blp2File(2, 8, 1, 4, 4, block), Blp2Content::Supported},
      {blp1, Blp2Content::NotBlp2},
      {"BL", Blp2Content::NotBlp2},
      {Blp2File(2, 0, 0, 4, 4, block, 0), Blp2Content::UnsupportedType},
      {Blp2File(3, 0, 0, 4, 4, block), Blp2Content::UnsupportedType},
      {Blp2File(2, 4, 1, 4, 4, block), Blp2Content::Supported},
      {Blp2File(2, 2, 1, 4, 4, block), Blp2Content::UnknownCompression},
      {Blp2File(1, 4, 0, 4, 4, block), Blp2Content::Supported},  // palette: depth 4 is a plane
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    EXPECT_EQ(ClassifyBlp2(cases[n].File), cases[n].Want) << "case " << n;
    const auto decoded = DecodeBlp2(cases[n].File, "c.blp");
    EXPECT_EQ(decoded.has_value(), cases[n].Want == Blp2Content::Supported) << "case " << n;
  }
}

TEST(Blp2Decoder, EveryTruncationFailsCleanly) {
  // The 8 × 8 DXT3 picture is four blocks of 16 bytes; the 4 × 4 palette picture holds 16 index
  // bytes and then 16 alpha bytes.
  const std::string dxt = Blp2File(2, 8, 1, 8, 8, std::string(4 * 16, '\x5A'));
  const std::string palette = Blp2File(1, 8, 8, 4, 4, std::string(32, '\x03'));
  for (const std::string* whole : {&dxt, &palette}) {
    // Every prefix is tried, from empty to one byte short, each in a vector of exactly that size,
    // so a read past the cut falls outside the allocation.
    for (std::size_t length = 0; length < whole->size(); ++length) {
      const std::vector<char> cut(whole->begin(),
                                  whole->begin() + static_cast<std::ptrdiff_t>(length));
      // Only a palette prefix of at least 1188 bytes, which keeps every index byte, may decode;
      // every DXT prefix must fail.
      const auto decoded = DecodeBlp2(std::string_view(cut.data(), cut.size()), "t.blp");
      // A palette picture cut inside its alpha plane is still whole.
      EXPECT_EQ(decoded.has_value(), whole == &palette && length >= 1172u + 16u) << length;
    }
  }
}

}  // namespace
}  // namespace tarkel
