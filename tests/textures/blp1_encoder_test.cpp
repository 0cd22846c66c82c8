#include "textures/blp1_encoder.h"

#include <gtest/gtest.h>

#include "model/byte_reader.h"
#include "textures/jpeg_codec.h"

namespace tarkel {
namespace {

struct Blp1Layout {
  std::array<uint32_t, 16> Offsets{};
  std::array<uint32_t, 16> Sizes{};
  std::string SharedHeader;
};

Blp1Layout ReadLayout(const std::string& file) {
  ByteReader reader(file);
  Blp1Layout layout;
  reader.Seek(28);
  for (auto& offset : layout.Offsets) offset = reader.U32();
  for (auto& size : layout.Sizes) size = reader.U32();
  const uint32_t sharedSize = reader.U32();
  layout.SharedHeader = std::string(reader.Bytes(sharedSize));
  EXPECT_FALSE(reader.Failed());
  return layout;
}

RgbaImage Checkerboard(int32_t width, int32_t height) {
  RgbaImage image = BlankImage(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t value = (x + y) % 2 == 0 ? 250 : 5;
      uint8_t* p = &image.Pixels[(y * width + x) * 4];
      p[0] = value;
      p[1] = static_cast<uint8_t>(255 - value);
      p[2] = static_cast<uint8_t>(x);
      p[3] = static_cast<uint8_t>(y);
    }
  }
  return image;
}

TEST(Blp1Encoder, WritesTheHeaderFieldsAndAFullChainFromByte1180) {
  const auto file = EncodeBlp1(Checkerboard(256, 256), "c.blp");
  ASSERT_TRUE(file) << Describe(file.error());
  ByteReader reader(*file);
  EXPECT_EQ(reader.Bytes(4), "BLP1");
  EXPECT_EQ(reader.I32(), 0);    // JPEG content
  EXPECT_EQ(reader.I32(), 8);    // alpha bits
  EXPECT_EQ(reader.I32(), 256);  // width
  EXPECT_EQ(reader.I32(), 256);  // height
  EXPECT_EQ(reader.I32(), 4);    // picture type
  EXPECT_EQ(reader.I32(), 1);    // has mipmaps
  const Blp1Layout layout = ReadLayout(*file);
  EXPECT_EQ(layout.Offsets[0], 1180u);
  for (std::size_t level = 0; level < 9; ++level) {
    EXPECT_GT(layout.Sizes[level], 0u) << level;
    if (level > 0) {
      EXPECT_EQ(layout.Offsets[level], layout.Offsets[level - 1] + layout.Sizes[level - 1]);
    }
  }
  for (std::size_t slot = 9; slot < 16; ++slot) {
    EXPECT_EQ(layout.Offsets[slot], 0u) << slot;
    EXPECT_EQ(layout.Sizes[slot], 0u) << slot;
  }
  EXPECT_EQ(file->size(), layout.Offsets[8] + layout.Sizes[8]);
  EXPECT_EQ(file->substr(160 + layout.SharedHeader.size(), 1180 - 160 - layout.SharedHeader.size()),
            std::string(1180 - 160 - layout.SharedHeader.size(), '\0'));
}

// Each level is the shared header joined to that level's data, decodes at
// the level's own size, and keeps every second pixel of the level above.
TEST(Blp1Encoder, EveryLevelDecodesAtItsSizeFromTheSharedHeader) {
  const RgbaImage original = Checkerboard(64, 16);
  const auto file = EncodeBlp1(original, "c.blp");
  ASSERT_TRUE(file);
  const Blp1Layout layout = ReadLayout(*file);
  const std::vector<std::pair<int32_t, int32_t>> sizes{{64, 16}, {32, 8}, {16, 4}, {8, 2},
                                                       {4, 1},   {2, 1},  {1, 1}};
  RgbaImage expected = original;
  for (std::size_t level = 0; level < 16; ++level) {
    if (level >= sizes.size()) {
      EXPECT_EQ(layout.Sizes[level], 0u);
      continue;
    }
    const auto [width, height] = sizes[level];
    ASSERT_EQ(expected.Width, width);
    ASSERT_EQ(expected.Height, height);
    const std::string stream =
        layout.SharedHeader + file->substr(layout.Offsets[level], layout.Sizes[level]);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto failure = DecodeFourChannelJpeg(stream, width, height, pixels.data());
    ASSERT_FALSE(failure) << "level " << level << ": " << *failure;
    // Stored blue, green, red, alpha: compare the first pixel.
    EXPECT_NEAR(pixels[2], expected.Pixels[0], 3) << level;
    EXPECT_NEAR(pixels[0], expected.Pixels[2], 3) << level;
    EXPECT_NEAR(pixels[3], expected.Pixels[3], 3) << level;
    expected = NextMipmapLevel(expected);
  }
}

TEST(Blp1Encoder, MipmapLevelsKeepEvenColumnsAndRows) {
  RgbaImage image = BlankImage(5, 1);
  for (int x = 0; x < 5; ++x) image.Pixels[x * 4] = static_cast<uint8_t>(10 * x);
  const RgbaImage next = NextMipmapLevel(image);
  ASSERT_EQ(next.Width, 2);
  ASSERT_EQ(next.Height, 1);
  EXPECT_EQ(next.Pixels[0], 0);
  EXPECT_EQ(next.Pixels[4], 20);
}

}  // namespace
}  // namespace tarkel
