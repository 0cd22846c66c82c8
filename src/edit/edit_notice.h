#pragma once

namespace tarkel {

// What an editing command wants the user told; the window words it.
enum class EditNotice {
  None,
  NothingDone,          // the command did not apply (nothing to act on)
  GeosetDeleted,        // deleting the last vertices removed their geoset
  LastGeosetKept,       // the only geoset keeps its last vertex
  NoSelectedTriangles,  // extrusion needs a fully selected triangle
  SingularPose,         // the node or its parent is scaled to nothing: no key written
  VerticesKeptBound,    // some vertices are bound to the node alone and stay bound
  NotFinite,            // the result would leave the float range: nothing changed
};

}  // namespace tarkel
