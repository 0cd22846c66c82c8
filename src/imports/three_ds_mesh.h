#pragma once

// The triangle meshes of a 3DS file, merged in file order: the points of every
// point list, the triangles of every face list (indices counted from the first
// point of the whole mesh) and the texture coordinates, one per point.

#include <string>
#include <string_view>
#include <vector>

#include "model/geometry_types.h"
#include "model/read_outcome.h"
#include "model/records.h"

namespace tarkel {

struct ThreeDsMesh {
  std::vector<Vec3> Vertices;
  std::vector<Vec2> TVertices;  // as many as Vertices: objects without any get (0, 0)
  TFace Triangles;              // three indices into Vertices per triangle
};

// Walks the chunks of a 3DS file: main, editor, named-object and
// triangle-object chunks are entered, point, face and texture-coordinate
// lists read, everything else skipped by its length. Every chunk must fit in
// the chunk around it and every list in its chunk, and every face must name a
// point of its object; otherwise the error names the chunk and its offset.
// Fewer than six bytes left at the end of a chunk are padding and ignored.
Expected<ThreeDsMesh> ParseThreeDs(std::string_view bytes, const std::string& fileName);

}  // namespace tarkel
