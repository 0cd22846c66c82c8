#pragma once

// What the work area draws besides the current geoset: the toggles of the
// "view" menu, the other geosets and the filled views.

namespace tarkel {

struct ViewOptions {
  bool FineGrid = false;
  bool GridXY = true;
  bool GridXZ = false;
  bool GridYZ = false;
  bool AxisHighlight = false;     // axis tripod at the first selected vertex
  bool ShowOtherGeosets = false;  // with each geoset's GeosetVisible
  bool TexturedView = false;
  bool SurfaceView = false;
  bool BoneEditMode = false;  // the bone overlay
  int TeamColor = 0;          // index into the twelve team colours, 0 = red
  bool LightingOn = true;     // "shadows" of the filled views
  bool operator==(const ViewOptions&) const = default;
};

}  // namespace tarkel
