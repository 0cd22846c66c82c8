#include "edit/selection/vertex_tools.h"

#include <cmath>
#include <cstring>

namespace tarkel {

namespace {

// The tools' degrees-to-radians factor; kept as the editor has always
// turned vertices, so a typed or dragged angle gives the same positions.
constexpr float kRadiansPerDegree = 0.01745f;

Vec3& VertexAt(TGeoset& geoset, int32_t vertex) {
  return geoset.Vertices[static_cast<std::size_t>(vertex)];
}

bool InGeoset(const TGeoset& geoset, int32_t vertex) {
  return vertex >= 0 && static_cast<std::size_t>(vertex) < geoset.Vertices.size();
}

// (a, b) turned by the tool's rule for angle `radians`.
void Turn(float& a, float& b, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float a0 = a;
  const float b0 = b;
  a = c * a0 + s * b0;
  b = c * b0 - s * a0;
}

void TurnInPlane(Vec3& p, WorkPlane plane, float degrees) {
  const float radians = degrees * kRadiansPerDegree;
  switch (plane) {
    case WorkPlane::XY:
    case WorkPlane::Screen:  // turned about its own axis, never through here
      Turn(p.x, p.y, radians);
      break;
    case WorkPlane::XZ:
      Turn(p.x, p.z, radians);
      break;
    case WorkPlane::YZ:
      Turn(p.y, p.z, radians);
      break;
  }
}

// Writes press + (f(q) − q) with q = press − centre for every vertex of the
// drag: the same as f(q) + centre, but exactly the press position again
// when the transform comes back to the identity.
template <class Transform>
void FromPress(TGeoset& geoset, const ToolDrag& drag, Transform transform) {
  for (std::size_t i = 0; i < drag.Vertices.size(); ++i) {
    if (!InGeoset(geoset, drag.Vertices[i])) continue;
    const Vec3 q = drag.PressPositions[i] - drag.Centre;
    Vec3 turned = q;
    transform(turned);
    VertexAt(geoset, drag.Vertices[i]) = drag.PressPositions[i] + (turned - q);
  }
}

}  // namespace

ToolDrag BeginDrag(const TGeoset& geoset, int32_t geosetIndex, const std::vector<int32_t>& selected,
                   const Vec3& centre) {
  ToolDrag drag;
  drag.Active = true;
  drag.GeosetIndex = geosetIndex;
  drag.Centre = centre;
  drag.GeometryChangedBefore = geoset.Derived.GeometryChanged;
  drag.Vertices.reserve(selected.size());
  drag.PressPositions.reserve(selected.size());
  for (const int32_t v : selected) {
    if (!InGeoset(geoset, v)) continue;
    drag.Vertices.push_back(v);
    drag.PressPositions.push_back(geoset.Vertices[static_cast<std::size_t>(v)]);
  }
  return drag;
}

bool DragMovedVertices(const TGeoset& geoset, const ToolDrag& drag) {
  for (std::size_t i = 0; i < drag.Vertices.size(); ++i) {
    if (!InGeoset(geoset, drag.Vertices[i])) continue;
    const Vec3& now = geoset.Vertices[static_cast<std::size_t>(drag.Vertices[i])];
    const Vec3& then = drag.PressPositions[i];
    // Bitwise, so that a NaN left in place does not count as a move.
    if (std::memcmp(&now, &then, sizeof(Vec3)) != 0) return true;
  }
  return false;
}

void ShiftFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& travel) {
  for (std::size_t i = 0; i < drag.Vertices.size(); ++i) {
    if (InGeoset(geoset, drag.Vertices[i])) {
      VertexAt(geoset, drag.Vertices[i]) = drag.PressPositions[i] + travel;
    }
  }
}

void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, WorkPlane plane, float degrees) {
  FromPress(geoset, drag, [&](Vec3& p) { TurnInPlane(p, plane, degrees); });
}

void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& axis, float degrees) {
  const float radians = degrees * kRadiansPerDegree;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  FromPress(geoset, drag,
            [&](Vec3& p) { p = p * c + Cross(axis, p) * s + axis * (Dot(axis, p) * (1 - c)); });
}

void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& degrees) {
  FromPress(geoset, drag, [&](Vec3& p) {
    TurnInPlane(p, WorkPlane::YZ, degrees.x);
    TurnInPlane(p, WorkPlane::XZ, degrees.y);
    TurnInPlane(p, WorkPlane::XY, degrees.z);
  });
}

void ScaleFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& factors) {
  FromPress(geoset, drag, [&](Vec3& p) {
    p.x *= factors.x;
    p.y *= factors.y;
    p.z *= factors.z;
  });
}

void CollapseToCentre(TGeoset& geoset, const ToolDrag& drag) {
  for (const int32_t v : drag.Vertices) {
    if (InGeoset(geoset, v)) VertexAt(geoset, v) = drag.Centre;
  }
}

void MirrorInPlane(TGeoset& geoset, const ToolDrag& drag, WorkPlane plane) {
  std::size_t axis = 2;
  if (plane == WorkPlane::YZ) axis = 0;
  if (plane == WorkPlane::XZ) axis = 1;
  for (std::size_t i = 0; i < drag.Vertices.size(); ++i) {
    if (!InGeoset(geoset, drag.Vertices[i])) continue;
    Vec3 p = drag.PressPositions[i];
    p[axis] = 2 * drag.Centre[axis] - p[axis];
    VertexAt(geoset, drag.Vertices[i]) = p;
  }
}

}  // namespace tarkel
