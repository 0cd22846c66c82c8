#pragma once

#include <array>
#include <cstddef>

namespace tarkel {

// Positions, normals and colours: three floats. Colours keep the component
// order of the file they came from (MDL order as written, MDX reversed).
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }
  bool operator==(const Vec3&) const = default;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
inline float Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A texture coordinate (u, v).
struct Vec2 {
  float u = 0;
  float v = 0;
  bool operator==(const Vec2&) const = default;
};

// Minimum corner, maximum corner and bounding radius, in this order.
struct TExtent {
  Vec3 MinimumExtent;
  Vec3 MaximumExtent;
  float BoundsRadius = 0;
  bool operator==(const TExtent&) const = default;
};

}  // namespace tarkel
