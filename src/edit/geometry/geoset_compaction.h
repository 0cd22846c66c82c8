#pragma once

// The tidying every topology edit ends with, so that a geoset never keeps
// empty lists or matrix groups nothing uses, and a geoset with vertices
// always keeps a triangle to be drawn and saved with.

#include "model/records.h"

namespace tarkel {

// Drops empty primitive lists (with their FaceTypes entries) and the matrix
// groups no vertex names, renumbering VertexGroup to match; gives a geoset
// with vertices and no list left the one triangle (0, 0, 0). Matrix groups
// are left alone when the geoset has none (it is not skinned) or carries no
// VertexGroup entries to tell which are used.
void CompactGeoset(TGeoset& geoset);

}  // namespace tarkel
