/*
 * Shrinks RGBA pictures by averaging boxes of pixels. ShrinkToFit picks the output size while
 * keeping the picture's shape. Span maps each output row or column to a source range, and each
 * output pixel is the rounded mean of that rectangle.
 */
#include "textures/image_scaling.h"

#include <algorithm>

namespace tarkel {

namespace {

// The source rows (or columns) [first, last) that output row `index` of
// `to` covers, never empty.
std::pair<int64_t, int64_t> Span(int64_t index, int64_t from, int64_t to) {
  // Going from 10 to 3, indices 0, 1 and 2 cover [0,3), [3,6) and [6,10).
  const int64_t first = index * from / to;
  // The max keeps the range at least one source pixel wide.
  const int64_t last = std::max(first + 1, (index + 1) * from / to);
  return {first, last};
}

}  // namespace

RgbaImage ShrinkToFit(const RgbaImage& image, int32_t largestSide) {
  largestSide = std::max(largestSide, 1);
  if (image.Width <= largestSide && image.Height <= largestSide) return image;
  const int64_t width = image.Width;
  const int64_t height = image.Height;
  RgbaImage shrunk;
  if (width >= height) {
    shrunk.Width = largestSide;
    // 1000 × 500 shrunk to 256 gives a height of 500*256/1000 = 128. The max keeps very thin
    // pictures at least one pixel tall.
    shrunk.Height = static_cast<int32_t>(std::max<int64_t>(1, height * largestSide / width));
  } else {
    shrunk.Height = largestSide;
    shrunk.Width = static_cast<int32_t>(std::max<int64_t>(1, width * largestSide / height));
  }
  shrunk.Pixels.resize(static_cast<std::size_t>(shrunk.Width) * shrunk.Height * 4);
  for (int64_t y = 0; y < shrunk.Height; ++y) {
    const auto [top, bottom] = Span(y, height, shrunk.Height);
    for (int64_t x = 0; x < shrunk.Width; ++x) {
      const auto [left, right] = Span(x, width, shrunk.Width);
      uint64_t sums[4] = {};
      for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* pixel = &image.Pixels[static_cast<std::size_t>((row * width + left) * 4)];
        for (int64_t column = left; column < right; ++column, pixel += 4) {
          for (int channel = 0; channel < 4; ++channel) sums[channel] += pixel[channel];
        }
      }
      const uint64_t count = static_cast<uint64_t>((bottom - top) * (right - left));
      uint8_t* out = &shrunk.Pixels[static_cast<std::size_t>((y * shrunk.Width + x) * 4)];
      for (int channel = 0; channel < 4; ++channel) {
        // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5+1)/2 = 3.
        out[channel] = static_cast<uint8_t>((sums[channel] + count / 2) / count);
      }
    }
  }
  return shrunk;
}

}  // namespace tarkel
