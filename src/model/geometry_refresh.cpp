/*
 * Recomputes the normals and extents of edited geosets, either in place or on a copy that is made
 * only when a save finds an edit.
 */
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

const Model& ModelForSaving(const Model& model, std::optional<Model>& refreshed) {
  for (const TGeoset& geoset : model.Geosets) {
    if (!geoset.Derived.GeometryChanged) continue;
    // One copy covers every edited geoset, since the refresh walks them all, so the loop stops at
    // the first edit found.
    refreshed = model;
    RefreshChangedGeometry(*refreshed);
    return *refreshed;
  }
  return model;
}

}  // namespace tarkel
