/*
 * Derives the screen's right, up and away directions in model space by unprojecting nearby screen
 * points, and builds on them the view direction, the plane and the screen directions that face the
 * viewer, and the conversion of a pointer step into a model-space shift. Every function asks the
 * projector afresh, so results follow whatever camera is current. A camera that cannot be
 * unprojected yields XY, the default directions or a zero shift.
 */
#include "edit/selection/plane_travel.h"

#include <cmath>

namespace tarkel {

namespace {

// Below this cosine between the view and a plane's normal the plane is
// seen nearly edge-on: following the pointer exactly would need a shift in
// depth many times the pointer's travel.
constexpr float kEdgeOnCosine = 0.2f;

// A zero or non-finite length yields nothing, which callers treat as an unusable camera.
std::optional<Vec3> Normalised(const Vec3& v) {
  const float length = std::sqrt(Dot(v, v));
  if (!std::isfinite(length) || length == 0) return std::nullopt;
  return v * (1 / length);
}

// The model directions of screen right, screen up and away from the viewer.
std::optional<std::array<Vec3, 3>> ScreenAxes(const ScreenProjector& projector) {
  // Screen y grows downward, so one pixel up is (0, -1); the away axis compares depth 1 with the
  // middle depth 0.5 at the same pixel.
  const auto origin = projector.Unproject(0, 0, 0.5);
  const auto right = projector.Unproject(1, 0, 0.5);
  const auto up = projector.Unproject(0, -1, 0.5);
  const auto away = projector.Unproject(0, 0, 1);
  if (!origin || !right || !up || !away) return std::nullopt;
  const auto r = Normalised(*right - *origin);
  const auto u = Normalised(*up - *origin);
  const auto a = Normalised(*away - *origin);
  if (!r || !u || !a) return std::nullopt;
  return std::array<Vec3, 3>{*r, *u, *a};
}

}  // namespace

std::optional<Vec3> ViewDirection(const ScreenProjector& projector) {
  const auto axes = ScreenAxes(projector);
  if (!axes) return std::nullopt;
  return (*axes)[2];
}

WorkPlane PlaneFacingViewer(const ScreenProjector& projector) {
  const std::optional<Vec3> view = ViewDirection(projector);
  if (!view) return WorkPlane::XY;
  // Strict > keeps the earlier plane on a tie, in the order XY, XZ, YZ: a view along (0.6, 0, 0.8)
  // gives XY, 0.8 against 0.6 for YZ.
  const WorkPlane planes[] = {WorkPlane::XY, WorkPlane::XZ, WorkPlane::YZ};
  WorkPlane facing = WorkPlane::XY;
  float best = -1;
  for (const WorkPlane plane : planes) {
    const float facingness = std::fabs(Dot(*view, PlaneNormal(plane)));
    if (facingness > best) {
      best = facingness;
      facing = plane;
    }
  }
  return facing;
}

std::array<ScreenDirection, 3> AxisDirections(const ScreenProjector& projector) {
  std::array<ScreenDirection, 3> directions{ScreenDirection::Right, ScreenDirection::Up,
                                            ScreenDirection::Toward};
  const auto axes = ScreenAxes(projector);
  if (!axes) return directions;
  constexpr ScreenDirection kPositive[3] = {ScreenDirection::Right, ScreenDirection::Up,
                                            ScreenDirection::Away};
  constexpr ScreenDirection kNegative[3] = {ScreenDirection::Left, ScreenDirection::Down,
                                            ScreenDirection::Toward};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    std::size_t shownBy = 0;
    // Each model axis goes to the screen axis with the largest component along it, earlier ones
    // winning ties; the sign picks the direction, so an away axis of (0, 0, -1) shows z as Toward.
    for (std::size_t screen = 1; screen < 3; ++screen) {
      if (std::fabs((*axes)[screen][axis]) > std::fabs((*axes)[shownBy][axis])) shownBy = screen;
    }
    directions[axis] = (*axes)[shownBy][axis] < 0 ? kNegative[shownBy] : kPositive[shownBy];
  }
  return directions;
}

Vec3 PlaneNormal(WorkPlane plane) {
  switch (plane) {
    case WorkPlane::XZ:
      return {0, 1, 0};
    case WorkPlane::YZ:
      return {1, 0, 0};
    case WorkPlane::XY:
    // The screen plane shares the z normal here; PlaneTravel returns before asking for it.
    case WorkPlane::Screen:
      break;
  }
  return {0, 0, 1};
}

std::size_t NormalAxis(WorkPlane plane) {
  // The screen plane maps to 2, as XY does.
  return plane == WorkPlane::YZ ? 0 : (plane == WorkPlane::XZ ? 1 : 2);
}

Vec3 PlaneTravel(const ScreenProjector& projector, const Vec3& anchor, WorkPlane plane, int lastX,
                 int lastY, int x, int y) {
  // Both pointer positions are unprojected at the anchor's depth, giving their travel in the plane
  // through the anchor parallel to the screen.
  const double depth = projector.Project(anchor).Depth;
  const auto from = projector.Unproject(lastX, lastY, depth);
  const auto to = projector.Unproject(x, y, depth);
  if (!from || !to) return {};
  const Vec3 travel = *to - *from;
  if (plane == WorkPlane::Screen) return travel;
  const std::optional<Vec3> view = ViewDirection(projector);
  if (!view) return {};
  const Vec3 normal = PlaneNormal(plane);
  const float across = Dot(travel, normal);
  // Sliding by across/facing along the view removes the normal part exactly: across - facing *
  // (across / facing) = 0.
  const float facing = Dot(*view, normal);
  // Along the line of sight to where it meets the plane: on screen the
  // point does not move, so it stays under the pointer.
  if (std::fabs(facing) >= kEdgeOnCosine) return travel - *view * (across / facing);
  // Edge-on, with |facing| under 0.2, that slide would exceed five times the travel; the normal
  // part is dropped instead.
  return travel - normal * across;
}

// Each case zeroes the in-plane axis that is not the caption's first; the normal part is already
// zero after PlaneTravel.
Vec3 KeepFirstAxis(Vec3 shift, WorkPlane plane) {
  switch (plane) {
    case WorkPlane::XY:
      shift.y = 0;
      break;
    case WorkPlane::XZ:
      shift.x = 0;
      break;
    case WorkPlane::YZ:
      shift.z = 0;
      break;
    case WorkPlane::Screen:
      break;
  }
  return shift;
}

}  // namespace tarkel
