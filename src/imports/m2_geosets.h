#pragma once

// Geosets of an M2 import: one per submesh of every view, with the matrix
// groups its vertex weights call for, a material built from the view's
// texture units (shared with an earlier equal one) and the geoset animations
// of the units' colours.

#include <vector>

#include "imports/m2_file.h"
#include "model/model.h"

namespace tarkel::m2 {

// Appends the geosets, materials and geoset animations to `model`. Returns
// false (with the fault kept in `file`) when the file is malformed. A geoset
// that no texture unit serves gets material 0 and a notice.
bool ReadGeosets(M2File& file, const M2Header& header, Model& model,
                 std::vector<ReadNotice>& notices);

}  // namespace tarkel::m2
