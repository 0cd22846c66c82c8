#include "model/geometry_refresh.h"

#include "model/extents.h"
#include "model/normals.h"

namespace tarkel {

void RefreshChangedGeometry(Model& model) {
  for (TGeoset& geoset : model.Geosets) {
    if (!geoset.Derived.GeometryChanged) continue;
    RecomputeNormals(geoset);
    SmoothNormals(geoset);
    FitGeosetExtents(geoset);
    geoset.Derived.GeometryChanged = false;
  }
}

}  // namespace tarkel
