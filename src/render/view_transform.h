#pragma once

// Loading the camera into the current GL context.

#include "edit/view_camera.h"

namespace tarkel {

// After presets, typed camera values and loading: the view's depth range.
void ApplyView(const ViewCamera& camera, float aspect);

// During mouse drags and after a resize, with the work area's current size.
void ApplyDragProjection(const ViewCamera& camera, int width, int height);

}  // namespace tarkel
