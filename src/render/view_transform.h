#pragma once

// Loading the camera into the current GL context.

#include "edit/view/camera_matrices.h"

namespace tarkel {

// Loads the projection and the model-view matrix; the caller has chosen the
// depth range they were computed with.
void LoadMatrices(const ViewMatrices& matrices);

}  // namespace tarkel
