#pragma once

// How a particle looks at a point of its life: colour, alpha and size run
// through three values (birth, the middle time `Time`, death) and the
// sprite runs through the head's or tail's cells of the texture grid.

#include <array>
#include <cstdint>

#include "model/records.h"

namespace tarkel {

// The texture rectangle of one cell of a Rows x Columns grid.
struct SpriteCellRect {
  float Left = 0;
  float Top = 0;
  float Right = 1;
  float Bottom = 1;
};

struct ParticleAppearance {
  float Rgba[4] = {1, 1, 1, 1};
  float Scale = 1;  // half the side of the head's square, half the tail's width
  SpriteCellRect Head;
  SpriteCellRect Tail;
};

// `life` is the age over the life span, in [0, 1).
ParticleAppearance AppearanceAt(const TParticleEmitter2& emitter, float life);

// The cell a {start, end, repeat} interval shows at `fraction` of its
// segment, of a grid of `cellCount` cells. The cells run from start to end,
// both shown, `repeat` times over the segment. (Peers differ: one leaves the
// end cell out, the other rounds between the two; counting both ends is how
// the intervals are written, e.g. {0, 15, 1} for a 4 x 4 grid.)
int32_t SpriteCell(const std::array<int32_t, 3>& interval, float fraction, int32_t cellCount);

SpriteCellRect SpriteCellRectOf(int32_t cell, int32_t rows, int32_t columns);

}  // namespace tarkel
