#pragma once

// Inserting the triangle meshes of a 3DS file into the open model as one new
// geoset, bound as a whole to the bones of the vertex the user selected and
// given a plain team-coloured material.

#include <cstdint>
#include <string>

#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

enum class ThreeDsOutcome {
  GeosetAdded,  // NewGeoset is the index of the added geoset
  NoPoints,     // the file holds no point list (or only empty ones): nothing was added
};

struct ThreeDsInsert {
  ThreeDsOutcome Outcome = ThreeDsOutcome::NoPoints;
  int32_t NewGeoset = -1;
};

// Appends one geoset holding every mesh of the 3DS file at `path` (points as
// stored, not scaled), with normals from its triangles, one matrix group
// copied from the group of vertex `selectedVertex` of geoset `currentGeoset`
// (both 0-based; the geoset must exist; a vertex without a group leaves the
// new geoset unskinned), geoset 0's per-sequence
// extents and the fixed extent -350..350 (radius 400). It uses the first
// texture with replaceable id 1 and the first material with exactly one layer
// on that texture, appending either when missing, and appends a geoset
// animation when every geoset had one. A file that cannot be read or is
// malformed leaves the model exactly as it was.
Expected<ThreeDsInsert> ImportThreeDs(Model& model, const std::string& path, int32_t currentGeoset,
                                      int32_t selectedVertex);

}  // namespace tarkel
