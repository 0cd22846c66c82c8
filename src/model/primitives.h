#pragma once

// The primitive lists of a geoset. MDX stores a type per list (FaceTypes;
// empty = every list is triangles); MDL holds triangles only. Whatever draws
// a geoset, computes its normals or writes it as MDL sees each list as the
// triangles it stands for.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

namespace tarkel {

inline constexpr int32_t kPrimitivePoints = 0;
inline constexpr int32_t kPrimitiveLines = 1;
inline constexpr int32_t kPrimitiveLineLoop = 2;
inline constexpr int32_t kPrimitiveLineStrip = 3;
inline constexpr int32_t kPrimitiveTriangles = 4;

// The type of list `index` (triangles past the end of FaceTypes).
int32_t PrimitiveType(const TGeoset& geoset, std::size_t index);

inline bool IsLineList(int32_t type) {
  return type == kPrimitiveLineLoop || type == kPrimitiveLineStrip;
}

// The triangles a list of `type` stands for: the list itself for
// triangles, the triangulation of a strip, fan, quad list, quad strip or
// polygon, none for points and lines.
TFace TrianglesOf(const TFace& list, int32_t type);

// The line pairs of a line strip or loop.
TFace LinesOf(const TFace& list, int32_t type);

// Every list as triangles, in order, lists of points and lines left out;
// a geoset of triangle lists only is given as it is, without a copy.
const std::vector<TFace>& TriangleLists(const TGeoset& geoset, std::vector<TFace>& converted);

}  // namespace tarkel
