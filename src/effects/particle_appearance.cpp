#include "effects/particle_appearance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarkel {
namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

int32_t CellCount(int32_t rows, int32_t columns) {
  return rows > INT32_MAX / columns ? INT32_MAX : rows * columns;
}

}  // namespace

SpriteCellRect SpriteCellRectOf(int32_t cell, int32_t rows, int32_t columns) {
  columns = std::max(columns, 1);
  const float width = 1.0f / static_cast<float>(columns);
  const float height = 1.0f / static_cast<float>(std::max(rows, 1));
  const auto column = static_cast<float>(cell % columns);
  const auto row = static_cast<float>(cell / columns);
  return {column * width, row * height, (column + 1) * width, (row + 1) * height};
}

SpriteRun::SpriteRun(const std::array<int32_t, 3>& interval, int32_t cellCount)
    : start_(interval[0]),
      direction_(interval[1] >= interval[0] ? 1 : -1),
      count_(std::llabs(int64_t{interval[1]} - interval[0]) + 1),
      shown_(static_cast<double>(count_) * std::max(interval[2], 0)),
      lastCell_(std::max(cellCount - 1, 0)) {}

int32_t SpriteRun::CellAt(float fraction) const {
  // The last cell holds to the very end instead of wrapping back to the first.
  const double passed = std::min(std::floor(shown_ * fraction), std::max(shown_ - 1, 0.0));
  const auto steps = static_cast<int64_t>(passed);
  // Most intervals run once, which needs no division.
  const int64_t cell = start_ + direction_ * (steps < count_ ? steps : steps % count_);
  return static_cast<int32_t>(std::clamp<int64_t>(cell, 0, lastCell_));
}

ParticleLooks::ParticleLooks(const TParticleEmitter2& e)
    : middle_(std::clamp(e.Time, 0.0f, 1.0f)),
      rows_(std::max(e.Rows, 1)),
      columns_(std::max(e.Columns, 1)),
      head_{SpriteRun(e.LifeSpanUVAnim, CellCount(rows_, columns_)),
            SpriteRun(e.DecayUVAnim, CellCount(rows_, columns_))},
      tail_{SpriteRun(e.TailUVAnim, CellCount(rows_, columns_)),
            SpriteRun(e.TailDecayUVAnim, CellCount(rows_, columns_))} {
  for (int i = 0; i < 3; ++i) {
    // Colours are stored blue, green, red.
    rgba_[i][0] = e.SegmentColor[i].z;
    rgba_[i][1] = e.SegmentColor[i].y;
    rgba_[i][2] = e.SegmentColor[i].x;
    rgba_[i][3] = static_cast<float>(e.SegmentAlpha[i]) / 255.0f;
    scale_[i] = e.ParticleScaling[i];
  }
}

ParticleAppearance ParticleLooks::At(float life) const {
  // The first segment runs from birth to the middle time, the second from
  // there to death.
  ParticleAppearance look;
  const int segment = life < middle_ ? 0 : 1;
  const float t =
      segment == 0 ? life / middle_ : (middle_ < 1 ? (life - middle_) / (1 - middle_) : 0);
  for (int k = 0; k < 4; ++k) look.Rgba[k] = Lerp(rgba_[segment][k], rgba_[segment + 1][k], t);
  look.Scale = Lerp(scale_[segment], scale_[segment + 1], t);
  look.Segment = segment;
  look.Along = t;
  return look;
}

SpriteCellRect ParticleLooks::HeadCell(const ParticleAppearance& look) const {
  return SpriteCellRectOf(head_[look.Segment].CellAt(look.Along), rows_, columns_);
}

SpriteCellRect ParticleLooks::TailCell(const ParticleAppearance& look) const {
  return SpriteCellRectOf(tail_[look.Segment].CellAt(look.Along), rows_, columns_);
}

}  // namespace tarkel
