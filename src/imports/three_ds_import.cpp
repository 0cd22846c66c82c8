#include "imports/three_ds_import.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "imports/three_ds_mesh.h"
#include "model/file_io.h"
#include "model/normals.h"

namespace tarkel {

namespace {

// The inserted geoset's extent: generous, whatever the file's coordinates.
constexpr float kExtentHalfSize = 350.0F;
constexpr float kExtentRadius = 400.0F;
constexpr int32_t kTeamColour = 1;

int32_t FindOrAddTeamColourTexture(Model& model) {
  const auto found =
      std::find_if(model.Textures.begin(), model.Textures.end(),
                   [](const TTexture& texture) { return texture.ReplaceableId == kTeamColour; });
  if (found != model.Textures.end()) return static_cast<int32_t>(found - model.Textures.begin());
  TTexture texture;
  texture.ReplaceableId = kTeamColour;
  model.Textures.push_back(texture);
  return static_cast<int32_t>(model.Textures.size()) - 1;
}

int32_t FindOrAddTeamColourMaterial(Model& model, int32_t texture) {
  const auto found =
      std::find_if(model.Materials.begin(), model.Materials.end(), [&](const TMaterial& material) {
        return material.Layers.size() == 1 && material.Layers.front().TextureID == texture;
      });
  if (found != model.Materials.end()) {
    return static_cast<int32_t>(found - model.Materials.begin());
  }
  TMaterial material;
  TLayer& layer = material.Layers.emplace_back();
  layer.FilterMode = kFilterNone;
  layer.TwoSided = true;
  layer.TextureID = texture;
  layer.TextureStatic = true;
  layer.AlphaStatic = true;
  model.Materials.push_back(std::move(material));
  return static_cast<int32_t>(model.Materials.size()) - 1;
}

}  // namespace

Expected<ThreeDsInsert> ImportThreeDs(Model& model, const std::string& path, int32_t currentGeoset,
                                      int32_t selectedVertex) {
  assert(currentGeoset >= 0 && static_cast<std::size_t>(currentGeoset) < model.Geosets.size());
  const Expected<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  Expected<ThreeDsMesh> mesh = ParseThreeDs(*bytes, path);
  if (!mesh) return mesh.error();
  if (mesh->Vertices.empty()) return ThreeDsInsert{ThreeDsOutcome::NoPoints, -1};

  // Everything is known to be sound from here on: only now is the model touched.
  const auto index = static_cast<int32_t>(model.Geosets.size());
  if (model.GeosetAnims.size() == model.Geosets.size()) AppendShownGeosetAnim(model, index);

  TGeoset geoset;
  geoset.Vertices = std::move(mesh->Vertices);
  geoset.TVertices = std::move(mesh->TVertices);
  geoset.Faces.push_back(std::move(mesh->Triangles));
  // Drawing and saving expect at least one triangle.
  if (geoset.Faces.front().empty()) geoset.Faces.front() = {0, 0, 0};
  RecomputeNormals(geoset);
  // Bound as a whole to what moves the selected vertex; a vertex that nothing
  // moves leaves the mesh unskinned as well.
  if (std::optional<TFace> group =
          VertexNodes(model.Geosets[static_cast<std::size_t>(currentGeoset)], selectedVertex)) {
    geoset.VertexGroup.assign(geoset.Vertices.size(), 0);
    geoset.Groups.push_back(std::move(*group));
  }
  geoset.Anims = model.Geosets.front().Anims;
  geoset.Extent.MinimumExtent = {-kExtentHalfSize, -kExtentHalfSize, -kExtentHalfSize};
  geoset.Extent.MaximumExtent = {kExtentHalfSize, kExtentHalfSize, kExtentHalfSize};
  geoset.Extent.BoundsRadius = kExtentRadius;
  geoset.SelectionGroup = 0;
  geoset.Unselectable = false;
  // New geometry: saving smooths its normals and fits its extent to the
  // vertices, as for any geoset whose geometry was edited.
  geoset.Derived.GeometryChanged = true;
  geoset.MaterialID = FindOrAddTeamColourMaterial(model, FindOrAddTeamColourTexture(model));
  model.Geosets.push_back(std::move(geoset));
  return ThreeDsInsert{ThreeDsOutcome::GeosetAdded, index};
}

}  // namespace tarkel
