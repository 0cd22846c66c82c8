#pragma once

// The move, rotate and scale tools of the vertex editor over the selected
// vertices of one geoset: the pointer travel turned into a shift in the
// working plane, and rotation and scaling recomputed at every step from the
// positions the vertices had when the drag began, so nothing drifts and the
// result depends only on the travel since the press.

#include <cstdint>
#include <vector>

#include "edit/view/camera_matrices.h"
#include "model/records.h"

namespace tarkel {

// The working plane of the radio buttons "XY", "ZX", "YZ" and "Экран" (the
// plane facing the viewer, whichever way the camera looks).
enum class WorkPlane { XY, XZ, YZ, Screen };

// The selected vertices of a geoset as they stood when a drag or a typed
// value began, about the selection's centre then.
struct ToolDrag {
  bool Active = false;
  int32_t GeosetIndex = 0;  // 0-based
  std::vector<int32_t> Vertices;
  std::vector<Vec3> PressPositions;
  Vec3 Centre;
  Vec3 Travel;  // the move tool's shift since the press
  bool GeometryChangedBefore = false;
};

ToolDrag BeginDrag(const TGeoset& geoset, int32_t geosetIndex, const std::vector<int32_t>& selected,
                   const Vec3& centre);

// Whether any vertex of the drag stands elsewhere than at the press.
bool DragMovedVertices(const TGeoset& geoset, const ToolDrag& drag);

// The press positions shifted by `travel` (the whole shift since the press),
// written into the geoset.
void ShiftFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& travel);

// The press positions turned about the drag's centre by `degrees` about the
// x axis ("YZ"), the y axis ("ZX") or the z axis ("XY"), as the tool turns
// them, written into the geoset. "Экран" turns about an axis of its own:
// the overload below.
void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, WorkPlane plane, float degrees);

// The press positions turned about the drag's centre by `degrees` about the
// unit `axis`, counter-clockwise as seen looking along the axis.
void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& axis, float degrees);

// The same for three turns in a row: about x, then y, then z.
void RotateFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& degrees);

// The press positions scaled about the drag's centre by `factors` per axis.
void ScaleFromPress(TGeoset& geoset, const ToolDrag& drag, const Vec3& factors);

// "Collapse": every vertex of the drag moved onto its centre; the vertices
// stay separate, they only coincide.
void CollapseToCentre(TGeoset& geoset, const ToolDrag& drag);

// "Mirror": the press positions reflected through the centre in the working
// plane (x for "YZ", y for "ZX", z for "XY"; "Экран" is resolved to a model
// plane by the caller). Normals and the winding of the
// triangles stay as they are.
void MirrorInPlane(TGeoset& geoset, const ToolDrag& drag, WorkPlane plane);

}  // namespace tarkel
