#pragma once

#include "model/records.h"

namespace tarkel {

// Grows the geoset's extent so that it holds every vertex, moving the
// per-sequence extents in `Anims` by the same amounts, and then sets each
// bounds radius to the full diagonal of its extent. An extent that already
// holds every vertex is left exactly as it is. The vertex bounds start from
// 1000 (minimum) and -1000 (maximum) on each axis, so the fitted box always
// reaches at least that far towards the origin.
void FitGeosetExtents(TGeoset& geoset);

}  // namespace tarkel
