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

SpriteCellRect SpriteCellRectOf(int32_t cell, int32_t rows, int32_t columns);

// The cells a {start, end, repeat} interval shows over its segment, of a
// grid of `cellCount` cells: from start to end, both shown, `repeat` times
// over. (Peers differ: one leaves the end cell out, the other rounds
// between the two; counting both ends is how the intervals are written,
// e.g. {0, 15, 1} for a 4 x 4 grid.)
class SpriteRun {
 public:
  SpriteRun(const std::array<int32_t, 3>& interval, int32_t cellCount);
  // The cell at `fraction` (0..1) of the segment.
  int32_t CellAt(float fraction) const;

 private:
  int64_t start_;
  int64_t direction_;
  int64_t count_;
  double shown_;  // cells shown over the segment, repeats included
  int64_t lastCell_;
};

struct ParticleAppearance {
  float Rgba[4] = {1, 1, 1, 1};
  float Scale = 1;  // half the side of the head's square, half the tail's width
  int Segment = 0;  // 0 from birth to the middle time, 1 from there to death
  float Along = 0;  // how far through its segment, 0..1
};

// An emitter's particles over their lives, read from its fields once.
class ParticleLooks {
 public:
  explicit ParticleLooks(const TParticleEmitter2& emitter);
  // `life` is the age over the life span, in [0, 1).
  ParticleAppearance At(float life) const;
  // The sprite cells of the head and the tail at that point of life.
  SpriteCellRect HeadCell(const ParticleAppearance& look) const;
  SpriteCellRect TailCell(const ParticleAppearance& look) const;

 private:
  float middle_;
  float rgba_[3][4];
  float scale_[3];
  int32_t rows_;
  int32_t columns_;
  SpriteRun head_[2];
  SpriteRun tail_[2];
};

}  // namespace tarkel
