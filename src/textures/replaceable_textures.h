#pragma once

// Textures that a model names by a replaceable id instead of a file: the
// player's team colour and glow, generated here, and the tree textures.

#include <cstdint>
#include <string_view>

#include "textures/rgba_image.h"

namespace tarkel {

// The team colour as red, green and blue from 0 to 1 (values outside are
// clamped). The table of the twelve player colours belongs to the renderer,
// which passes the chosen one.
struct TeamColor {
  float Red = 0;
  float Green = 0;
  float Blue = 0;
};

// Replaceable id 1: 8 × 8 pixels of the colour × 255, rounded, alpha 255.
RgbaImage TeamColorImage(TeamColor color);

// Replaceable id 2: 32 × 32 pixels, a round soft spot centred on column 16,
// row 15 with alpha 126 at the centre, falling to 0 fifteen pixels away;
// red, green and blue are the colour × alpha, rounded.
RgbaImage TeamGlowImage(TeamColor color);

// The glow spot's alpha at a pixel (column x, row y of 32 × 32).
uint8_t TeamGlowAlpha(int x, int y);

// The tree texture file for a replaceable id of 3 or more: 31 Lordaeron
// Summer, 32 Ashen, 33 Barrens, 34 Northrend, 35 Mushroom, any other id
// "LordaeronSummerTree.blp".
std::string_view TreeTextureFile(int32_t replaceableId);

}  // namespace tarkel
