// Pictures shrunk for previews: the shape kept, each pixel the mean of what
// it covers, nothing enlarged.

#include "textures/image_scaling.h"

#include <gtest/gtest.h>

namespace tarkel {
namespace {

// A picture whose pixel (x, y) is grey x + 10 y, alpha 255.
RgbaImage Ramp(int32_t width, int32_t height) {
  RgbaImage image;
  image.Width = width;
  image.Height = height;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const auto grey = static_cast<uint8_t>(x + 10 * y);
      image.Pixels.insert(image.Pixels.end(), {grey, grey, grey, 255});
    }
  }
  return image;
}

TEST(ShrinkToFit, KeepsTheShapeAndNeverEnlarges) {
  struct Case {
    int32_t Width, Height, Largest, ExpectedWidth, ExpectedHeight;
  };
  const Case cases[] = {
      {8, 4, 4, 4, 2},                        // halved
      {4, 8, 2, 1, 2},                        // tall
      {1000, 1, 10, 10, 1},                   // a sliver keeps one row
      {1, 1000, 10, 1, 10}, {3, 3, 2, 2, 2},  // uneven: some pixels cover more than others
      {5, 3, 64, 5, 3},                       // already fits: unchanged
      {6, 6, 0, 1, 1},                        // no room at all: one pixel
  };
  for (const Case& c : cases) {
    const RgbaImage shrunk = ShrinkToFit(Ramp(c.Width, c.Height), c.Largest);
    EXPECT_EQ(shrunk.Width, c.ExpectedWidth) << c.Width << "x" << c.Height << " to " << c.Largest;
    EXPECT_EQ(shrunk.Height, c.ExpectedHeight) << c.Width << "x" << c.Height << " to " << c.Largest;
    EXPECT_EQ(shrunk.Pixels.size(), static_cast<std::size_t>(shrunk.Width) * shrunk.Height * 4);
  }
  EXPECT_EQ(ShrinkToFit(Ramp(5, 3), 64), Ramp(5, 3));
}

TEST(ShrinkToFit, EachPixelIsTheMeanOfThePixelsItCovers) {
  // 4×2 → 2×1: the left pixel covers greys 0, 1, 10, 11 (mean 5.5 → 6),
  // the right one 2, 3, 12, 13 (mean 7.5 → 8).
  const RgbaImage shrunk = ShrinkToFit(Ramp(4, 2), 2);
  ASSERT_EQ(shrunk.Pixels.size(), 8u);
  EXPECT_EQ(shrunk.Pixels[0], 6);
  EXPECT_EQ(shrunk.Pixels[4], 8);
  EXPECT_EQ(shrunk.Pixels[3], 255);
}

}  // namespace
}  // namespace tarkel
