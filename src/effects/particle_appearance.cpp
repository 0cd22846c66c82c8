#include "effects/particle_appearance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarkel {
namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

int32_t SpriteCell(const std::array<int32_t, 3>& interval, float fraction, int32_t cellCount) {
  const int64_t start = interval[0];
  const int64_t end = interval[1];
  const int64_t count = std::llabs(end - start) + 1;
  const double shown = static_cast<double>(count) * std::max(interval[2], 0);
  // The last cell holds to the very end instead of wrapping back to the first.
  const double passed = std::min(std::floor(shown * fraction), std::max(shown - 1, 0.0));
  const int64_t along = static_cast<int64_t>(passed) % count;
  const int64_t cell = end >= start ? start + along : start - along;
  return static_cast<int32_t>(std::clamp<int64_t>(cell, 0, std::max(cellCount - 1, 0)));
}

SpriteCellRect SpriteCellRectOf(int32_t cell, int32_t rows, int32_t columns) {
  const float across = static_cast<float>(std::max(columns, 1));
  const float down = static_cast<float>(std::max(rows, 1));
  const float column = static_cast<float>(cell % std::max(columns, 1));
  const float row = static_cast<float>(cell / std::max(columns, 1));
  return {column / across, row / down, (column + 1) / across, (row + 1) / down};
}

ParticleAppearance AppearanceAt(const TParticleEmitter2& e, float life) {
  // The first segment runs from birth to the middle time, the second from
  // there to death.
  const float middle = std::clamp(e.Time, 0.0f, 1.0f);
  const bool first = life < middle;
  const int segment = first ? 0 : 1;
  const float t = first ? life / middle : (middle < 1 ? (life - middle) / (1 - middle) : 0);

  ParticleAppearance look;
  const Vec3& from = e.SegmentColor[segment];
  const Vec3& to = e.SegmentColor[segment + 1];
  // Colours are stored blue, green, red.
  look.Rgba[0] = Lerp(from.z, to.z, t);
  look.Rgba[1] = Lerp(from.y, to.y, t);
  look.Rgba[2] = Lerp(from.x, to.x, t);
  look.Rgba[3] = Lerp(static_cast<float>(e.SegmentAlpha[segment]),
                      static_cast<float>(e.SegmentAlpha[segment + 1]), t) /
                 255.0f;
  look.Scale = Lerp(e.ParticleScaling[segment], e.ParticleScaling[segment + 1], t);

  const int32_t rows = std::max(e.Rows, 1);
  const int32_t columns = std::max(e.Columns, 1);
  const int32_t cells = rows > INT32_MAX / columns ? INT32_MAX : rows * columns;
  const auto& headInterval = first ? e.LifeSpanUVAnim : e.DecayUVAnim;
  const auto& tailInterval = first ? e.TailUVAnim : e.TailDecayUVAnim;
  look.Head = SpriteCellRectOf(SpriteCell(headInterval, t, cells), rows, columns);
  look.Tail = SpriteCellRectOf(SpriteCell(tailInterval, t, cells), rows, columns);
  return look;
}

}  // namespace tarkel
