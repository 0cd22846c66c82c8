#pragma once

#include "model/model.h"

namespace tarkel {

// Before a save: every geoset whose vertices or triangles were edited since
// loading gets recomputed and smoothed normals and a refitted extent, and its
// GeometryChanged flag is cleared. Geosets nobody edited keep the normals and
// extents they were read with, so saving an unedited model changes nothing.
void RefreshChangedGeometry(Model& model);

}  // namespace tarkel
