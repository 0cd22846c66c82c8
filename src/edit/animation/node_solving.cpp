#include "edit/animation/node_solving.h"

#include <algorithm>
#include <cmath>

namespace tarkel {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

double Determinant(const std::array<double, 9>& m) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
         m[2] * (m[3] * m[7] - m[4] * m[6]);
}

}  // namespace

std::optional<Quaternion> TurnedRotation(const Quaternion& start, const Quaternion& poseRotation,
                                         const Vec3& worldAxis, float degrees) {
  const double length = std::sqrt(
      double{poseRotation[0]} * poseRotation[0] + double{poseRotation[1]} * poseRotation[1] +
      double{poseRotation[2]} * poseRotation[2] + double{poseRotation[3]} * poseRotation[3]);
  if (!std::isfinite(length) || length < 1e-6 || !std::isfinite(degrees)) return std::nullopt;
  // The inverse of a unit rotation is its conjugate; its matrix is the
  // transpose.
  const Matrix3 world = QuaternionToMatrix(NormalizeQuaternion(poseRotation));
  const Matrix3 inverse{world[0], world[3], world[6], world[1], world[4],
                        world[7], world[2], world[5], world[8]};
  Vec3 axis = MultiplyMatrixVector(inverse, worldAxis);
  const double axisLength =
      std::sqrt(double{axis.x} * axis.x + double{axis.y} * axis.y + double{axis.z} * axis.z);
  if (!std::isfinite(axisLength) || axisLength < 1e-6) return std::nullopt;
  const double half = degrees * kDegree / 2;
  const double s = std::sin(half) / axisLength;
  const Quaternion turn{static_cast<float>(axis.x * s), static_cast<float>(axis.y * s),
                        static_cast<float>(axis.z * s), static_cast<float>(std::cos(half))};
  const Quaternion turned = NormalizeQuaternion(MultiplyQuaternions(start, turn));
  for (float c : turned) {
    if (!std::isfinite(c)) return std::nullopt;
  }
  return turned;
}

std::optional<Vec3> TranslationForPosition(const MoveFrame& frame, const Vec3& pivot,
                                           const Vec3& target) {
  std::array<double, 9> m;
  double scale = 0;
  for (std::size_t i = 0; i < 9; ++i) {
    m[i] = frame.Matrix[i];
    scale = std::max(scale, std::abs(m[i]));
  }
  const double d = Determinant(m);
  // Relative to the matrix's size, so a small but healthy matrix solves and
  // one that flattens space to a plane (or is not a number) does not.
  if (!std::isfinite(d) || scale == 0 || std::abs(d) < 1e-9 * scale * scale * scale) {
    return std::nullopt;
  }
  // A parent scaled to almost nothing along any axis would need a key
  // thousands of times the pointer's travel: refused like a flat one.
  constexpr double kLeastAxisScale = 1e-4;
  for (std::size_t column = 0; column < 3; ++column) {
    if (std::hypot(m[column], m[3 + column], m[6 + column]) < kLeastAxisScale) return std::nullopt;
  }
  const Vec3 v{target.x - frame.Origin.x, target.y - frame.Origin.y, target.z - frame.Origin.z};
  Vec3 local;
  for (std::size_t k = 0; k < 3; ++k) {
    std::array<double, 9> replaced = m;
    for (std::size_t row = 0; row < 3; ++row) replaced[row * 3 + k] = v[row];
    local[k] = static_cast<float>(Determinant(replaced) / d);
  }
  const Vec3 key{local.x + frame.ParentPivot.x - pivot.x, local.y + frame.ParentPivot.y - pivot.y,
                 local.z + frame.ParentPivot.z - pivot.z};
  if (!Finite(key)) return std::nullopt;
  return key;
}

}  // namespace tarkel
