#include "textures/replaceable_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarkel {

namespace {

// Alpha of the glow at whole distances 0 … 15 from its centre; 0 beyond.
constexpr std::array<uint8_t, 16> kGlowFalloff{126, 123, 115, 102, 86, 68, 52, 37,
                                               25,  16,  9,   5,   3,  1,  1,  0};
constexpr int kGlowCentreColumn = 16;
constexpr int kGlowCentreRow = 15;
constexpr int kGlowSide = 32;

uint8_t Channel(float component, float scale) {
  return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * scale));
}

}  // namespace

uint8_t TeamGlowAlpha(int x, int y) {
  // Between whole distances the falloff is interpolated, so the spot is round
  // and its rows and columns through the centre read the table exactly.
  const double distance = std::hypot(x - kGlowCentreColumn, y - kGlowCentreRow);
  const auto step = static_cast<std::size_t>(distance);
  if (step + 1 >= kGlowFalloff.size()) return 0;
  const double fraction = distance - static_cast<double>(step);
  const double value =
      kGlowFalloff[step] + (kGlowFalloff[step + 1] - kGlowFalloff[step]) * fraction;
  return static_cast<uint8_t>(std::lround(value));
}

RgbaImage TeamColorImage(TeamColor color) {
  RgbaImage image = BlankImage(8, 8);
  const std::array<uint8_t, 4> pixel{Channel(color.Red, 255), Channel(color.Green, 255),
                                     Channel(color.Blue, 255), 255};
  for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
    std::copy(pixel.begin(), pixel.end(), image.Pixels.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return image;
}

RgbaImage TeamGlowImage(TeamColor color) {
  RgbaImage image = BlankImage(kGlowSide, kGlowSide);
  uint8_t* out = image.Pixels.data();
  for (int y = 0; y < kGlowSide; ++y) {
    for (int x = 0; x < kGlowSide; ++x, out += 4) {
      const uint8_t alpha = TeamGlowAlpha(x, y);
      out[0] = Channel(color.Red, alpha);
      out[1] = Channel(color.Green, alpha);
      out[2] = Channel(color.Blue, alpha);
      out[3] = alpha;
    }
  }
  return image;
}

std::string_view TreeTextureFile(int32_t replaceableId) {
  switch (replaceableId) {
    case 32:
      return "AshenTree.blp";
    case 33:
      return "BarrensTree.blp";
    case 34:
      return "NorthTree.blp";
    case 35:
      return "MushroomTree.blp";
    default:
      return "LordaeronSummerTree.blp";
  }
}

}  // namespace tarkel
