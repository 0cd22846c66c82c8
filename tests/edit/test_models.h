#pragma once

// Small models built in code for the editor's and the windows' tests.

#include <algorithm>
#include <string>
#include <vector>

#include "formats/model_files.h"
#include "model/model.h"

namespace tarkel::testing {

// `geosets` boxes side by side, geoset i (0-based) of edge `size` centred at
// x = 100·i, each bound to the one bone and using material 0.
inline Model BoxModel(int geosets, float size = 40) {
  Model model;
  model.ModelName = "Boxes";
  TTexture texture;
  texture.Image = "Textures\\Box.blp";
  model.Textures.push_back(texture);
  TLayer layer;
  layer.FilterMode = kFilterNone;
  layer.TextureID = 0;
  TMaterial material;
  material.Layers.push_back(layer);
  model.Materials.push_back(material);
  TBone root;
  root.Node.Name = "Root";
  root.Node.ObjectId = 0;
  model.Bones.push_back(root);
  model.PivotPoints.push_back({0, 0, 0});
  const float h = size / 2;
  for (int g = 0; g < geosets; ++g) {
    TGeoset geoset;
    const float cx = 100.0f * static_cast<float>(g);
    for (int corner = 0; corner < 8; ++corner) {
      geoset.Vertices.push_back({cx + ((corner & 1) != 0 ? h : -h), (corner & 2) != 0 ? h : -h,
                                 (corner & 4) != 0 ? h : -h});
      geoset.Normals.push_back({0, 0, 1});
      geoset.TVertices.push_back({0, 0});
      geoset.VertexGroup.push_back(0);
    }
    geoset.Faces.push_back({0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5});
    geoset.Groups.push_back({0});
    geoset.MaterialID = 0;
    model.Geosets.push_back(geoset);
  }
  return model;
}

// One geoset whose vertices are `points`, bound to the one bone, with
// triangles over consecutive vertices (the last vertex repeated to fill the
// final one), so that the readers take it and the editor sees exactly these
// positions.
inline Model PointsModel(const std::vector<Vec3>& points) {
  Model model = BoxModel(1);
  TGeoset& geoset = model.Geosets[0];
  const std::size_t count = points.size();
  geoset.Vertices = points;
  geoset.Normals.assign(count, {0, 0, 1});
  geoset.TVertices.assign(count, {0, 0});
  geoset.VertexGroup.assign(count, 0);
  TFace triangles;
  const auto last = static_cast<int32_t>(count) - 1;
  for (int32_t first = 0; first <= last; first += 3) {
    for (int32_t corner = 0; corner < 3; ++corner)
      triangles.push_back(std::min(first + corner, last));
  }
  geoset.Faces = {triangles};
  return model;
}

// Writes `model` to `path` (MDL or MDX by the extension); the path, for
// chaining into an open.
inline std::string WriteModel(Model model, const std::string& path) {
  if (WriteModelFile(model, path)) return {};
  return path;
}

}  // namespace tarkel::testing
