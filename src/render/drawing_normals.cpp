#include "render/drawing_normals.h"

#include "model/normals.h"

namespace tarkel {

void ComputeDrawingNormals(const Model& model, bool smooth, DrawingNormals& normals) {
  normals.resize(model.Geosets.size());
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    RecomputeNormals(geoset.Vertices, geoset.Faces, normals[g]);
    if (smooth) SmoothNormals(geoset.Vertices, normals[g]);
  }
}

}  // namespace tarkel
