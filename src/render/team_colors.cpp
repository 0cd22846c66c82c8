#include "render/team_colors.h"

#include <array>
#include <cstdint>

namespace tarkel {

namespace {

struct Rgb {
  uint8_t Red, Green, Blue;
};

constexpr std::array<Rgb, kTeamColorCount> kTeamColors = {{
    {255, 0, 0},      // red
    {0, 0, 255},      // blue
    {24, 231, 189},   // silver (teal in the game)
    {82, 0, 132},     // purple
    {255, 255, 0},    // yellow
    {255, 138, 8},    // orange
    {0, 255, 0},      // green
    {231, 89, 173},   // pink
    {148, 150, 148},  // grey
    {123, 190, 247},  // light blue
    {8, 97, 66},      // dark green
    {74, 4, 0},       // brown
}};

}  // namespace

TeamColor TeamColorOf(int index) {
  const Rgb rgb = kTeamColors[index >= 0 && index < kTeamColorCount ? index : 0];
  return {rgb.Red / 255.0f, rgb.Green / 255.0f, rgb.Blue / 255.0f};
}

}  // namespace tarkel
