#include "render/drawing_normals.h"

#include "model/normals.h"
#include "model/primitives.h"

namespace tarkel {

void ComputeDrawingNormals(const Model& model, bool smooth, DrawingNormals& normals,
                           const PosedVertices& posed, RestSmoothing& rest) {
  normals.resize(model.Geosets.size());
  if (smooth) rest.resize(model.Geosets.size());
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    const std::span<const Vec3> positions = DrawnVertices(model, posed, g);
    std::vector<TFace> converted;
    RecomputeNormals(positions, TriangleLists(geoset, converted), normals[g]);
    if (!smooth) continue;
    // At rest the groups are found anew (the geometry may have been edited);
    // a pose reuses them while they still describe this geoset.
    if (posed.empty() || rest[g].VertexCount != geoset.Vertices.size()) {
      rest[g] = FindSmoothingGroups(geoset.Vertices);
    }
    SmoothNormals(rest[g], normals[g]);
  }
}

}  // namespace tarkel
