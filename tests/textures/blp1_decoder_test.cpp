#include "textures/blp1_decoder.h"

#include <gtest/gtest.h>

#include "model/byte_reader.h"
#include "texture_fixtures.h"
#include "textures/blp1_encoder.h"

namespace tarkel {
namespace {

using fixtures::PaletteBlp1;

std::string Indices(int count) {
  std::string indices;
  for (int i = 0; i < count; ++i) indices += static_cast<char>(i * 7 + 1);
  return indices;
}

// Red, green, blue of palette index i in fixtures::TestPalette().
std::array<uint8_t, 3> PaletteColour(int index) {
  return {static_cast<uint8_t>(3 * index), static_cast<uint8_t>(2 * index),
          static_cast<uint8_t>(index)};
}

struct PaletteCase {
  int32_t Width;
  int32_t Height;
  int32_t AlphaBits;
  std::string AlphaPlane;
  std::vector<uint8_t> WantAlpha;
};

TEST(Blp1Decoder, PaletteContentHonoursEachAlphaDepth) {
  const std::vector<PaletteCase> cases{
      {2, 2, 0, "\x11\x22\x33\x44", {255, 255, 255, 255}},  // alpha bytes present but not used
      {2, 2, 8, std::string("\x00\x40\xC0\xFF", 4), {0, 0x40, 0xC0, 255}},
      {3, 3, 1, std::string("\x5A\x01", 2), {0, 255, 0, 255, 255, 0, 255, 0, 255}},
      {3, 1, 4, "\x0F\xA7", {255, 0, 7 * 17}},
      {2, 2, 5, "\x01\x02\x03\x04", {1, 2, 3, 4}},  // unknown depths read as 8 bits
      {4, 4, 8, std::string(16, '\x80'), std::vector<uint8_t>(16, 0x80)},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& c = cases[n];
    const int pixels = c.Width * c.Height;
    const auto decoded = DecodeBlp1(
        PaletteBlp1(c.Width, c.Height, c.AlphaBits, Indices(pixels), c.AlphaPlane), "case.blp");
    ASSERT_TRUE(decoded) << "case " << n << ": " << Describe(decoded.error());
    ASSERT_EQ(decoded->Width, c.Width);
    ASSERT_EQ(decoded->Height, c.Height);
    for (int i = 0; i < pixels; ++i) {
      const auto colour = PaletteColour(static_cast<uint8_t>(i * 7 + 1));
      const uint8_t* pixel = &decoded->Pixels[i * 4];
      EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4),
                (std::vector<uint8_t>{colour[0], colour[1], colour[2], c.WantAlpha[i]}))
          << "case " << n << ", pixel " << i;
    }
  }
}

TEST(Blp1Decoder, PaletteAlphaBeyondTheDataIsOpaque) {
  // 4 × 4 with 8-bit alpha, but only 10 alpha bytes stored.
  const auto decoded =
      DecodeBlp1(PaletteBlp1(4, 4, 8, Indices(16), std::string(10, '\x20')), "a.blp");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Pixels[9 * 4 + 3], 0x20);
  EXPECT_EQ(decoded->Pixels[10 * 4 + 3], 255);
  EXPECT_EQ(decoded->Pixels[15 * 4 + 3], 255);  // the last pixel is converted too
}

TEST(Blp1Decoder, WrongSignatureIsNotWc3FormatAndDamageIsReportedWithAPlace) {
  std::string blp2 = PaletteBlp1(2, 2, 8, Indices(4), "abcd");
  blp2[3] = '2';
  const auto wrong = DecodeBlp1(blp2, "w.blp");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().Kind, FormatErrorKind::WrongFormat);

  const auto missingIndices = DecodeBlp1(PaletteBlp1(4, 4, 8, Indices(15), ""), "m.blp");
  ASSERT_FALSE(missingIndices);
  EXPECT_EQ(missingIndices.error().Kind, FormatErrorKind::UnexpectedEnd);
  EXPECT_EQ(missingIndices.error().File, "m.blp");

  std::string huge = PaletteBlp1(2, 2, 8, Indices(4), "abcd");
  huge[12] = '\xFF';
  huge[13] = '\xFF';
  huge[14] = '\xFF';  // width 16 M
  const auto tooLarge = DecodeBlp1(huge, "h.blp");
  ASSERT_FALSE(tooLarge);
  EXPECT_EQ(tooLarge.error().Kind, FormatErrorKind::CountTooLarge);
  EXPECT_EQ(Describe(tooLarge.error().Place), "byte 12");
}

RgbaImage Gradient(int32_t width, int32_t height) {
  RgbaImage image = BlankImage(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = &image.Pixels[(y * width + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
      p[2] = 40;
      p[3] = static_cast<uint8_t>(255 - x * 100 / std::max(1, width - 1));
    }
  }
  return image;
}

int LargestChannelError(const RgbaImage& a, const RgbaImage& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
    largest = std::max(largest, std::abs(a.Pixels[i] - b.Pixels[i]));
  }
  return largest;
}

TEST(Blp1Decoder, JpegContentRoundTripsThroughTheEncoderInChannelOrder) {
  for (const auto& [width, height] :
       std::vector<std::pair<int32_t, int32_t>>{{8, 8}, {13, 5}, {64, 16}}) {
    const RgbaImage original = Gradient(width, height);
    const auto file = EncodeBlp1(original, "g.blp");
    ASSERT_TRUE(file);
    const auto decoded = DecodeBlp1(*file, "g.blp");
    ASSERT_TRUE(decoded) << Describe(decoded.error());
    ASSERT_EQ(decoded->Width, width);
    ASSERT_EQ(decoded->Height, height);
    EXPECT_LE(LargestChannelError(original, *decoded), 3) << width << "x" << height;
  }
}

TEST(Blp1Decoder, JpegContentWithAlphaBitsZeroIsOpaque) {
  RgbaImage seeThrough = Gradient(8, 8);
  for (std::size_t i = 3; i < seeThrough.Pixels.size(); i += 4) seeThrough.Pixels[i] = 10;
  auto file = EncodeBlp1(seeThrough, "o.blp");
  ASSERT_TRUE(file);
  (*file)[8] = 0;  // alpha bits
  const auto decoded = DecodeBlp1(*file, "o.blp");
  ASSERT_TRUE(decoded);
  for (std::size_t i = 3; i < decoded->Pixels.size(); i += 4) ASSERT_EQ(decoded->Pixels[i], 255);
}

TEST(Blp1Decoder, JpegSizeThatDisagreesWithTheHeaderIsDamaged) {
  auto file = EncodeBlp1(Gradient(8, 8), "s.blp");
  ASSERT_TRUE(file);
  (*file)[12] = 16;
  const auto decoded = DecodeBlp1(*file, "s.blp");
  ASSERT_FALSE(decoded);
  EXPECT_NE(decoded.error().Kind, FormatErrorKind::WrongFormat);
  EXPECT_NE(decoded.error().Detail.find("8x8"), std::string::npos) << decoded.error().Detail;
}

// Every cut of a file in a fresh buffer of exactly that size, so that the
// address sanitizer sees any read past the end. A cut file still decodes
// exactly when mipmap 0 is whole: its indices for palette content (missing
// alpha is opaque), its JPEG data for JPEG content.
TEST(Blp1Decoder, EveryTruncationFailsCleanlyOrKeepsAWholePicture) {
  const auto jpeg = EncodeBlp1(Gradient(16, 8), "t.blp");
  ASSERT_TRUE(jpeg);
  ByteReader header(*jpeg);
  header.Seek(28);
  const uint32_t jpegMipmapEnd = header.U32();
  header.Seek(92);
  const std::string palette = PaletteBlp1(5, 3, 8, Indices(15), std::string(15, '\x7F'));
  const std::vector<std::pair<const std::string*, std::size_t>> files{
      {&*jpeg, jpegMipmapEnd + header.U32()}, {&palette, 1180 + 15}};
  for (const auto& [whole, wholeFrom] : files) {
    for (std::size_t length = 0; length < whole->size(); ++length) {
      const std::vector<char> cut(whole->begin(),
                                  whole->begin() + static_cast<std::ptrdiff_t>(length));
      const auto decoded = DecodeBlp1(std::string_view(cut.data(), cut.size()), "t.blp");
      ASSERT_EQ(decoded.has_value(), length >= wholeFrom) << "length " << length;
      if (decoded) {
        ASSERT_EQ(decoded->Pixels.size(),
                  static_cast<std::size_t>(decoded->Width) * decoded->Height * 4);
      }
    }
  }
}

}  // namespace
}  // namespace tarkel
