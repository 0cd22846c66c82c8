#pragma once

// The geometry the MDX benchmarks build their models from.

#include <cstdint>

#include "model/records.h"

namespace tarkel::bench {

// A grid of side x side vertices, two triangles per cell, in one bone group.
inline TGeoset Grid(int side, float offset) {
  TGeoset geoset;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      geoset.Vertices.push_back({static_cast<float>(x), static_cast<float>(y), offset});
      geoset.Normals.push_back({0, 0, 1});
      geoset.TVertices.push_back({x / float(side), y / float(side)});
      geoset.VertexGroup.push_back(0);
    }
  }
  TFace& triangles = geoset.Faces.emplace_back();
  for (int y = 0; y + 1 < side; ++y) {
    for (int x = 0; x + 1 < side; ++x) {
      const int32_t corner = y * side + x;
      triangles.insert(triangles.end(), {corner, corner + 1, corner + side});
      triangles.insert(triangles.end(), {corner + 1, corner + side + 1, corner + side});
    }
  }
  geoset.Groups = {{0}};
  geoset.Extent = {{0, 0, offset}, {float(side), float(side), offset}, float(side)};
  return geoset;
}

}  // namespace tarkel::bench
