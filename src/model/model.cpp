/*
 * Lookups and small helpers over a Model: finding nodes by object id, resolving pivots and skin
 * groups, detecting HD materials, choosing the layers and texture a view shows, and appending a
 * visible geoset animation. The index-based lookups check each index against the vector they read.
 * Instead of reading past the end, they return nullptr, a zero vector or nothing.
 */
#include "model/model.h"

#include <algorithm>

namespace tarkel {

bool IsKnownVersion(int32_t version) {
  return std::find(std::begin(kKnownVersions), std::end(kKnownVersions), version) !=
         std::end(kKnownVersions);
}

const TBone* FindNode(const Model& model, int32_t objectId) {
  if (objectId < 0) return nullptr;
  // Ids at or above the first helper's id go to helpers. For example, with a first helper id of 5,
  // id 7 gives Helpers[2] while id 3 gives Bones[3].
  if (!model.Helpers.empty() && objectId >= model.Helpers.front().Node.ObjectId) {
    // The difference is taken in 64 bits so it cannot overflow int32, whatever the first helper's
    // id is.
    const int64_t index = int64_t{objectId} - model.Helpers.front().Node.ObjectId;
    return index < static_cast<int64_t>(model.Helpers.size()) ? &model.Helpers[index] : nullptr;
  }
  return static_cast<std::size_t>(objectId) < model.Bones.size() ? &model.Bones[objectId] : nullptr;
}

TBone* FindNode(Model& model, int32_t objectId) {
  // The model passed in is non-const, so the cast only restores access the caller already had.
  return const_cast<TBone*>(FindNode(static_cast<const Model&>(model), objectId));
}

std::vector<int32_t> SkinWeightNodes(const Model& model, const TGeoset& geoset) {
  std::vector<int32_t> nodes;
  // Groups are concatenated as they are, so a node shared by two groups appears twice in the
  // result.
  for (const TFace& group : geoset.Groups) nodes.insert(nodes.end(), group.begin(), group.end());
  if (nodes.empty()) {
    for (const TBone& bone : model.Bones) nodes.push_back(bone.Node.ObjectId);
  }
  return nodes;
}

bool IsHdMaterial(const Model& model, const TMaterial& material) {
  constexpr int32_t kHdShaderType = 1;
  // Before version 1100 the HD shader is named on the material. From 1100, any layer with shader
  // type 1 makes the material HD.
  if (model.FormatVersion < 1100) return material.Shader == "Shader_HD_DefaultUnit";
  return std::any_of(material.Layers.begin(), material.Layers.end(),
                     [](const TLayer& layer) { return layer.ShaderTypeId == kHdShaderType; });
}

std::size_t ShownLayerCount(const Model& model, const TMaterial& material) {
  // An HD material with no layers gives 0, not 1.
  return IsHdMaterial(model, material) ? std::min<std::size_t>(material.Layers.size(), 1)
                                       : material.Layers.size();
}

int32_t ShownTextureId(const TLayer& layer) {
  for (const TLayerTexture& texture : layer.Textures) {
    // The first texture-list entry in slot 0 wins. Without one, the layer's own TextureID is used.
    if (texture.Slot == 0) return texture.TextureID;
  }
  return layer.TextureID;
}

Vec3 NodePivot(const Model& model, const TNode& node) {
  if (node.ObjectId < 0 || static_cast<std::size_t>(node.ObjectId) >= model.PivotPoints.size()) {
    return {};
  }
  return model.PivotPoints[static_cast<std::size_t>(node.ObjectId)];
}

std::optional<TFace> VertexNodes(const TGeoset& geoset, int32_t vertex) {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= geoset.VertexGroup.size()) {
    return std::nullopt;
  }
  const int32_t group = geoset.VertexGroup[static_cast<std::size_t>(vertex)];
  if (group < 0 || static_cast<std::size_t>(group) >= geoset.Groups.size()) return std::nullopt;
  return geoset.Groups[static_cast<std::size_t>(group)];
}

void AppendShownGeosetAnim(Model& model, int32_t geosetIndex) {
  TGeosetAnim anim;
  anim.Alpha = 1;
  anim.AlphaStatic = true;
  anim.ColorGiven = true;
  anim.GeosetId = geosetIndex;
  model.GeosetAnims.push_back(anim);
}

}  // namespace tarkel
