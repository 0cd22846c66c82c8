/*
 * Feeds hand-built bytes to the TGA and PNG decoders and to DecodeAnyTexture, checking row order,
 * channel order, run-length packets, truncation and format detection. Output is RGBA, rows from
 * the top, four bytes per pixel.
 */
#include "textures/image_codecs.h"

#include <gtest/gtest.h>

#include "texture_fixtures.h"
#include "textures/blp1_encoder.h"

namespace tarkel {
namespace {

using fixtures::Tga;

TEST(TgaDecoder, RowsComeOutTopFirstAndTwentyFourBitsAreOpaque) {
  // Stored bottom row first: bottom (blue, green), top (red, white).
  const std::string stored(
      "\xFF\x00\x00"
      "\x00\xFF\x00"
      "\x00\x00\xFF"
      "\xFF\xFF\xFF",
      12);
  // TGA stores blue, green, red, so the first stored triple is blue. With the flag false the first
  // stored row is the bottom one, so it comes out second.
  const auto image = DecodeTga(Tga(2, 2, 24, false, stored), "t.tga");
  ASSERT_TRUE(image) << Describe(image.error());
  EXPECT_EQ(image->Pixels, (std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 255, 255,  //
                                                 0, 0, 255, 255, 0, 255, 0, 255}));
}

TEST(TgaDecoder, ThirtyTwoBitsKeepAlphaAndRunLengthDataDecodes) {
  const std::string stored(
      "\x01\x02\x03\x40"
      "\x04\x05\x06\x80"
      "\x07\x08\x09\xC0",
      12);
  // Thirty-two-bit pixels are stored as B, G, R, A; the decoder swaps the first and third bytes
  // and keeps alpha.
  const auto plain = DecodeTga(Tga(3, 1, 32, true, stored), "t.tga");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Pixels, (std::vector<uint8_t>{3, 2, 1, 0x40, 6, 5, 4, 0x80, 9, 8, 7, 0xC0}));

  // One run of two pixels and one literal pixel, odd width.
  const std::string packets(
      "\x81\x01\x02\x03"
      "\x00\x04\x05\x06",
      8);
  // Packet byte 0x81 has the run bit set and a count of 1 + 1 = 2 for the pixel that follows; 0x00
  // is a raw packet of one pixel. Together they fill the odd three-pixel row exactly.
  const auto rle = DecodeTga(Tga(3, 1, 24, true, packets, 10), "r.tga");
  ASSERT_TRUE(rle) << Describe(rle.error());
  EXPECT_EQ(rle->Pixels, (std::vector<uint8_t>{3, 2, 1, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
}

TEST(TgaDecoder, EveryTruncationIsAnErrorNeverAPaddedPicture) {
  const std::string plain = Tga(3, 3, 24, false, std::string(27, '\x11'));
  // Run header 0x84 repeats one 4-byte pixel five times, filling row 0; raw header 0x04 then gives
  // five literal pixels in 20 bytes for row 1.
  const std::string rle =
      Tga(5, 2, 32, true, std::string("\x84\x01\x02\x03\x04\x04", 6) + std::string(20, '\x22'), 10);
  for (const std::string* whole : {&plain, &rle}) {
    ASSERT_TRUE(DecodeTga(*whole, "w.tga"));
    // Every cut, from empty to one byte short, must fail: missing pixels are never padded.
    for (std::size_t length = 0; length < whole->size(); ++length) {
      const std::vector<char> cut(whole->begin(),
                                  whole->begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_FALSE(DecodeTga(std::string_view(cut.data(), cut.size()), "c.tga")) << length;
    }
  }
}

TEST(TgaDecoder, OtherFilesAreNotTga) {
  const auto png = EncodePng(BlankImage(2, 2), "p.png");
  ASSERT_TRUE(png);
  // Both a PNG's bytes and a header built with a seventh argument of 7 must be refused as
  // WrongFormat, not as damaged data.
  for (const std::string& bytes : {*png, Tga(2, 2, 24, true, std::string(12, '\0'), 7)}) {
    const auto decoded = DecodeTga(bytes, "x.tga");
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().Kind, FormatErrorKind::WrongFormat);
  }
}

TEST(PngCodec, RoundTripsAndDecodeAnyTextureGoesBySignature) {
  RgbaImage image = BlankImage(3, 2);
  // The values 0, 10, …, 230 for the 24 bytes keep every channel distinct and within a byte.
  for (std::size_t i = 0; i < image.Pixels.size(); ++i)
    image.Pixels[i] = static_cast<uint8_t>(i * 10);
  const auto png = EncodePng(image, "p.png");
  ASSERT_TRUE(png);
  const auto decoded = DecodeAnyTexture(*png, "p.png");
  ASSERT_TRUE(decoded);
  // The PNG round trip must be exact; the BLP1 path is checked only for its width.
  EXPECT_EQ(*decoded, image);

  const auto blp = EncodeBlp1(image, "p.blp");
  ASSERT_TRUE(blp);
  const auto fromBlp = DecodeAnyTexture(*blp, "p.blp");
  ASSERT_TRUE(fromBlp);
  EXPECT_EQ(fromBlp->Width, 3);

  std::string damagedPng = *png;
  // Cutting 20 bytes off the end must make DecodePng fail.
  damagedPng.resize(damagedPng.size() - 20);
  EXPECT_FALSE(DecodePng(damagedPng, "d.png"));
}

}  // namespace
}  // namespace tarkel
