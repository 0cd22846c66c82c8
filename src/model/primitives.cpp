/*
 * Turns a geoset's primitive lists into plain triangle lists or line pairs according to each
 * list's type. TrianglesOf expands strips, fans, polygons, quads and quad strips into independent
 * triangles, keeping the strip winding. TriangleLists applies it list by list, skipping points and
 * lines, and hands back the stored lists by reference when the geoset stores no types.
 */
#include "model/primitives.h"

namespace tarkel {

namespace {

constexpr int32_t kTriangleStrip = 5;
constexpr int32_t kTriangleFan = 6;
constexpr int32_t kQuads = 7;
constexpr int32_t kQuadStrip = 8;
constexpr int32_t kPolygon = 9;

}  // namespace

int32_t PrimitiveType(const TGeoset& geoset, std::size_t index) {
  return index < geoset.FaceTypes.size() ? geoset.FaceTypes[index] : kPrimitiveTriangles;
}

TFace TrianglesOf(const TFace& list, int32_t type) {
  TFace triangles;
  const std::size_t n = list.size();
  const auto add = [&](int32_t a, int32_t b, int32_t c) {
    triangles.insert(triangles.end(), {a, b, c});
  };
  switch (type) {
    case kTriangleStrip:
      // For the strip 0 1 2 3, i=2 gives (0,1,2) and i=3 gives (2,1,3), with the first two swapped
      // to keep the facing.
      for (std::size_t i = 2; i < n; ++i) {
        // Every other triangle of a strip turns the other way.
        if (i % 2 == 0) {
          add(list[i - 2], list[i - 1], list[i]);
        } else {
          add(list[i - 1], list[i - 2], list[i]);
        }
      }
      break;
    case kTriangleFan:
    case kPolygon:
      // Polygons are triangulated as fans from the first vertex, so 0 1 2 3 gives (0,1,2) and
      // (0,2,3).
      for (std::size_t i = 2; i < n; ++i) add(list[0], list[i - 1], list[i]);
      break;
    case kQuads:
      // Each full group of four adds two triangles, and a trailing partial group is dropped; for
      // example, 6 indices yield one quad.
      for (std::size_t i = 3; i < n; i += 4) {
        add(list[i - 3], list[i - 2], list[i - 1]);
        add(list[i - 3], list[i - 1], list[i]);
      }
      break;
    case kQuadStrip:
      // The quad strip 0 1 2 3 gives (0,1,3) and (0,3,2), and each further pair of indices adds
      // another quad.
      for (std::size_t i = 3; i < n; i += 2) {
        add(list[i - 3], list[i - 2], list[i]);
        add(list[i - 3], list[i], list[i - 1]);
      }
      break;
    case kPrimitiveTriangles:
      return list;
    default:
      // Unknown types, as well as points and lines, give no triangles.
      break;
  }
  return triangles;
}

TFace LinesOf(const TFace& list, int32_t type) {
  TFace lines;
  for (std::size_t i = 1; i < list.size(); ++i) lines.insert(lines.end(), {list[i - 1], list[i]});
  // A loop closes back to its start only with more than two points, because two points already
  // form its one line.
  if (type == kPrimitiveLineLoop && list.size() > 2)
    lines.insert(lines.end(), {list.back(), list.front()});
  return lines;
}

const std::vector<TFace>& TriangleLists(const TGeoset& geoset, std::vector<TFace>& converted) {
  if (geoset.FaceTypes.empty()) return geoset.Faces;
  // The caller's buffer is cleared first so it can be reused across calls.
  converted.clear();
  for (std::size_t l = 0; l < geoset.Faces.size(); ++l) {
    const int32_t type = PrimitiveType(geoset, l);
    if (type == kPrimitivePoints || type == kPrimitiveLines || IsLineList(type)) continue;
    converted.push_back(TrianglesOf(geoset.Faces[l], type));
  }
  return converted;
}

}  // namespace tarkel
