/*
 * Collects the corners of every triangle whose three corners are all selected.
 */
#include "edit/geometry/selected_triangles.h"

#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

std::vector<int32_t> SelectedTriangles(const TGeoset& geoset, const VertexSelection& selection) {
  const std::size_t count = geoset.Vertices.size();
  const std::vector<char> selected = VertexFlags(selection.SelectedVertices, count);
  const auto isSelected = [&](int32_t v) {
    return v >= 0 && static_cast<std::size_t>(v) < count && selected[static_cast<std::size_t>(v)];
  };
  std::vector<int32_t> corners;
  for (std::size_t l = 0; l < geoset.Faces.size(); ++l) {
    // Only triangle lists are read; strips, fans, points and lines are skipped.
    if (PrimitiveType(geoset, l) != kPrimitiveTriangles) continue;
    const TFace& list = geoset.Faces[l];
    // A trailing partial triangle is ignored.
    for (std::size_t at = 0; at + 3 <= list.size(); at += 3) {
      const int32_t a = list[at];
      const int32_t b = list[at + 1];
      const int32_t c = list[at + 2];
      // A triangle whose three corners are equal is a single point and never counts, even with its
      // vertex selected.
      if (a == b && b == c) continue;
      if (isSelected(a) && isSelected(b) && isSelected(c)) corners.insert(corners.end(), {a, b, c});
    }
  }
  return corners;
}

}  // namespace tarkel
