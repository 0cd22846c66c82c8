#pragma once

// The marks of the model's attachments, lights, cameras, collision shapes,
// event objects and emitters (edit/view/scene_objects.h), drawn over the
// finished picture of any view.

#include <span>

#include "edit/view/camera_matrices.h"
#include "edit/view/scene_objects.h"

namespace tarkel {

// Draws each object's mark in its kind's colour with the camera loaded:
// attachments as diamonds, lights as stars, cameras as a pyramid looking
// at their target, event objects as crosses, emitters as small boxes with an
// arrow the way their particles leave, all the same size on screen whatever
// the zoom; collision shapes as their wire outline; a highlighted bone or
// helper as a ball. The highlighted mark is drawn last, twice the size and
// in white, so that the chosen node stands out. Marks are seen through
// the model, as the bone overlay is: they neither test nor write depth, and
// every GL state they change is put back.
void DrawSceneObjects(std::span<const SceneObject> objects, const ScreenProjector& projector);

}  // namespace tarkel
