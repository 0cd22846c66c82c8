#pragma once

// How pointer travel in the work area becomes a shift of what the pointer
// grabbed, and how the model's axes and planes lie on screen. Everything is
// computed from the camera of the moment, so a drag under any view (the
// fitted camera included) keeps the grabbed point under the pointer.

#include <array>
#include <optional>

#include "edit/selection/vertex_tools.h"
#include "edit/view/camera_matrices.h"

namespace tarkel {

// Where a model axis points on screen, as the plane buttons' tips name it.
enum class ScreenDirection { Right, Left, Up, Down, Toward, Away };

// The direction the view looks along, in model axes, unit length, pointing
// away from the viewer; nothing under a singular camera.
std::optional<Vec3> ViewDirection(const ScreenProjector& projector);

// The model plane that faces the viewer most: "Экран" stands for it where a
// model plane is needed (mirroring, typed values, the turned field).
WorkPlane PlaneFacingViewer(const ScreenProjector& projector);

// The screen direction that shows each model axis (x, y, z) most.
std::array<ScreenDirection, 3> AxisDirections(const ScreenProjector& projector);

// The unit normal of a model plane ("Экран" has none of its own: its normal
// is the view direction), and the axis it lies along (0 x, 1 y, 2 z): the
// field that shows a turn in that plane.
Vec3 PlaneNormal(WorkPlane plane);
std::size_t NormalAxis(WorkPlane plane);

// The shift, in model units, that keeps `anchor` under the pointer as it
// goes from (lastX, lastY) to (x, y), within `plane` through the anchor
// ("Экран": the plane facing the viewer). A model plane seen nearly
// edge-on takes the pointer's travel projected into it instead, so that a
// small motion never throws the point far away in depth.
Vec3 PlaneTravel(const ScreenProjector& projector, const Vec3& anchor, WorkPlane plane, int lastX,
                 int lastY, int x, int y);

// Only the first axis of the plane's caption ("XY" x, "ZX" z, "YZ" y) kept,
// as Shift asks; "Экран" keeps its travel, as Shift there keeps the pointer
// to the horizontal before the travel is made.
Vec3 KeepFirstAxis(Vec3 shift, WorkPlane plane);

}  // namespace tarkel
