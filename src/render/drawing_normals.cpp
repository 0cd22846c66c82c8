#include "render/drawing_normals.h"

#include "model/normals.h"
#include "model/primitives.h"

namespace tarkel {

void ComputeDrawingNormals(const Model& model, bool smooth, DrawingNormals& normals,
                           const PosedVertices& posed) {
  normals.resize(model.Geosets.size());
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const std::span<const Vec3> positions = DrawnVertices(model, posed, g);
    std::vector<TFace> converted;
    RecomputeNormals(positions, TriangleLists(model.Geosets[g], converted), normals[g]);
    if (smooth) SmoothNormals(positions, normals[g]);
  }
}

}  // namespace tarkel
