#include "edit/clipboard/clipboard.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include "edit/geometry/selected_triangles.h"
#include "edit/geometry/vertex_arrays.h"
#include "textures/material_texture.h"

namespace tarkel {

namespace {

constexpr float kPasteOffset = 5.0F;
// The fixed extent of a pasted geoset, as for an inserted one: generous, and
// refitted to the vertices when the model is saved.
constexpr float kExtentHalfSize = 350.0F;
constexpr float kExtentRadius = 400.0F;
// What a pasted vertex gets in an array the copy did not have. Saving
// recomputes the normals of an edited geoset, so the normal only has to be
// a sound unit vector until then.
constexpr Vec3 kNeutralNormal{0, 0, 1};
constexpr Vec2 kNeutralTextureCoordinate{0, 0};

bool InRange(int32_t index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The values of `sources` from a per-vertex array; empty when the geoset
// has no such array.
template <class Value>
std::vector<Value> Gather(const std::vector<Value>& values, std::span<const int32_t> sources,
                          std::size_t vertexCount) {
  if (values.size() != vertexCount) return {};
  std::vector<Value> gathered;
  gathered.reserve(sources.size());
  for (const int32_t v : sources) gathered.push_back(values[static_cast<std::size_t>(v)]);
  return gathered;
}

std::vector<TFace> GatherNodes(const TGeoset& geoset, std::span<const int32_t> sources) {
  // Without groups the geoset is unskinned and its entries name nothing.
  if (geoset.Groups.empty() || geoset.VertexGroup.size() != geoset.Vertices.size()) return {};
  std::vector<TFace> nodes;
  nodes.reserve(sources.size());
  for (const int32_t v : sources) {
    const int32_t group = geoset.VertexGroup[static_cast<std::size_t>(v)];
    nodes.push_back(InRange(group, geoset.Groups.size())
                        ? geoset.Groups[static_cast<std::size_t>(group)]
                        : TFace{});
  }
  return nodes;
}

void CopyTriangles(const TGeoset& geoset, const VertexSelection& selection,
                   const std::vector<int32_t>& position, Clipboard& clip) {
  const std::vector<int32_t> corners = SelectedTriangles(geoset, selection);
  for (std::size_t at = 0; at + 3 <= corners.size(); at += 3) {
    std::array<int32_t, 3> triangle{};
    bool copied = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const int32_t v = corners[at + k];
      triangle[k] = InRange(v, position.size()) ? position[static_cast<std::size_t>(v)] : -1;
      copied = copied && triangle[k] >= 0;
    }
    if (copied) clip.Triangles.insert(clip.Triangles.end(), triangle.begin(), triangle.end());
  }
}

// A layer as the pasted material carries it: static, without the tracks and
// texture animation that belong to the model copied from.
TLayer StaticLayer(TLayer layer, int32_t texture) {
  layer.TextureID = texture;
  layer.TextureStatic = true;
  layer.Alpha = 1;
  layer.AlphaStatic = true;
  layer.AlphaTrack = -1;
  layer.TextureTrack = -1;
  layer.TVertexAnimId = -1;
  layer.CoordId = 0;
  layer.Mdx.TracksInIndexOrder = false;
  layer.Mdx.StaticValues.clear();
  return layer;
}

void CopyMaterial(const Model& model, int32_t materialId, Clipboard& clip) {
  if (!InRange(materialId, model.Materials.size())) return;
  const TMaterial& source = model.Materials[static_cast<std::size_t>(materialId)];
  TMaterial& material = clip.Material.emplace();
  material.SortPrimsFarZ = source.SortPrimsFarZ;
  material.FullResolution = source.FullResolution;
  // Where each texture of the model stands among the copied ones.
  std::vector<int32_t> copiedAt(model.Textures.size(), -1);
  for (const TLayer& layer : source.Layers) {
    const int32_t texture = LayerTextureId(model, layer);
    int32_t copied = -1;
    if (InRange(texture, model.Textures.size())) {
      int32_t& at = copiedAt[static_cast<std::size_t>(texture)];
      if (at < 0) {
        at = static_cast<int32_t>(clip.Textures.size());
        clip.Textures.push_back(model.Textures[static_cast<std::size_t>(texture)]);
      }
      copied = at;
    }
    material.Layers.push_back(StaticLayer(layer, copied));
  }
}

// Appends one value per pasted vertex to a per-vertex array: the copied
// value, or `neutral` where the copy has none. An array the geoset lacks
// stays empty.
template <class Value>
void AppendValues(std::vector<Value>& values, bool present, const std::vector<Value>& copied,
                  std::size_t count, const Value& neutral) {
  if (!present) return;
  if (copied.size() == count) {
    values.insert(values.end(), copied.begin(), copied.end());
  } else {
    values.insert(values.end(), count, neutral);
  }
}

const std::vector<Vec2>& CopiedSet(const Clipboard& clip, std::size_t set) {
  static const std::vector<Vec2> kNone;
  return set < clip.TextureSets.size() ? clip.TextureSets[set] : kNone;
}

// Whether a per-vertex array of the geoset gets values for pasted vertices:
// when it is present; a geoset without vertices takes what the copy has.
template <class Value>
bool Keeps(const std::vector<Value>& values, std::size_t vertexCount, bool copyHasIt) {
  return values.size() == vertexCount && (vertexCount > 0 || copyHasIt);
}

// Appends the copy's vertices (5 units lower on each axis), their other
// per-vertex values with `groups` as their VertexGroup entries, and their
// triangles to the last triangle list; returns the first new vertex.
int32_t AppendCopy(TGeoset& geoset, const Clipboard& clip, const std::vector<int32_t>& groups) {
  const std::size_t vertexCount = geoset.Vertices.size();
  const std::size_t n = clip.Vertices.size();
  AppendValues(geoset.Normals, Keeps(geoset.Normals, vertexCount, clip.Normals.size() == n),
               clip.Normals, n, kNeutralNormal);
  AppendValues(geoset.TVertices,
               Keeps(geoset.TVertices, vertexCount, CopiedSet(clip, 0).size() == n),
               CopiedSet(clip, 0), n, kNeutralTextureCoordinate);
  for (std::size_t set = 0; set < geoset.ExtraTVertices.size(); ++set) {
    std::vector<Vec2>& values = geoset.ExtraTVertices[set];
    AppendValues(values, Keeps(values, vertexCount, true), CopiedSet(clip, set + 1), n,
                 kNeutralTextureCoordinate);
  }
  AppendValues(geoset.VertexGroup, Keeps(geoset.VertexGroup, vertexCount, !geoset.Groups.empty()),
               groups, n, 0);
  for (const Vec3& p : clip.Vertices) {
    geoset.Vertices.push_back({p.x - kPasteOffset, p.y - kPasteOffset, p.z - kPasteOffset});
  }

  const auto base = static_cast<int32_t>(vertexCount);
  if (!clip.Triangles.empty()) {
    TFace& list = geoset.Faces[LastTriangleList(geoset)];
    for (std::size_t at = 0; at + 3 <= clip.Triangles.size(); at += 3) {
      const auto corners = std::span(clip.Triangles).subspan(at, 3);
      if (!std::all_of(corners.begin(), corners.end(), [&](int32_t c) { return InRange(c, n); })) {
        continue;
      }
      for (const int32_t c : corners) list.push_back(base + c);
    }
  }
  geoset.Derived.GeometryChanged = true;
  return base;
}

// The VertexGroup entry of each copied vertex in `geoset`: the group with
// the same nodes, appended when there is none. An unskinned geoset stays
// unskinned (its entries name nothing), and a copy from an unskinned geoset
// joins the first group.
std::vector<int32_t> GroupsByNodes(TGeoset& geoset, const Clipboard& clip) {
  const std::size_t n = clip.Vertices.size();
  std::vector<int32_t> entries(n, 0);
  if (geoset.Groups.empty() || geoset.VertexGroup.size() != geoset.Vertices.size() ||
      clip.VertexNodes.size() != n) {
    return entries;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const TFace& nodes = clip.VertexNodes[i];
    const auto found = std::find(geoset.Groups.begin(), geoset.Groups.end(), nodes);
    entries[i] = static_cast<int32_t>(found - geoset.Groups.begin());
    if (found == geoset.Groups.end()) geoset.Groups.push_back(nodes);
  }
  return entries;
}

// Appends the copied textures and the copied material on them; returns the
// material's index.
int32_t AppendCopiedMaterial(Model& model, const Clipboard& clip) {
  const auto firstTexture = static_cast<int32_t>(model.Textures.size());
  model.Textures.insert(model.Textures.end(), clip.Textures.begin(), clip.Textures.end());
  TMaterial material = *clip.Material;
  for (TLayer& layer : material.Layers) {
    if (layer.TextureID >= 0) layer.TextureID += firstTexture;
  }
  model.Materials.push_back(std::move(material));
  return static_cast<int32_t>(model.Materials.size()) - 1;
}

}  // namespace

Clipboard CopySelection(const Model& model, int32_t geosetIndex, const VertexSelection& selection) {
  Clipboard clip;
  if (!InRange(geosetIndex, model.Geosets.size())) return clip;
  const TGeoset& geoset = model.Geosets[static_cast<std::size_t>(geosetIndex)];
  const std::size_t vertexCount = geoset.Vertices.size();

  // The copied vertices in selection order, and the position of each among
  // them (−1 for a vertex not copied).
  std::vector<int32_t> sources;
  std::vector<int32_t> position(vertexCount, -1);
  for (const int32_t v : selection.SelectedVertices) {
    if (!InRange(v, vertexCount) || position[static_cast<std::size_t>(v)] >= 0) continue;
    position[static_cast<std::size_t>(v)] = static_cast<int32_t>(sources.size());
    sources.push_back(v);
  }

  clip.Vertices = Gather(geoset.Vertices, sources, vertexCount);
  clip.Normals = Gather(geoset.Normals, sources, vertexCount);
  clip.TextureSets.push_back(Gather(geoset.TVertices, sources, vertexCount));
  for (const auto& set : geoset.ExtraTVertices) {
    clip.TextureSets.push_back(Gather(set, sources, vertexCount));
  }
  clip.VertexNodes = GatherNodes(geoset, sources);
  CopyTriangles(geoset, selection, position, clip);
  CopyMaterial(model, geoset.MaterialID, clip);
  return clip;
}

std::optional<UndoStep> Paste(Model& model, int32_t geosetIndex, VertexSelection& selection,
                              const Clipboard& clip) {
  if (clip.Empty() || !InRange(geosetIndex, model.Geosets.size())) return std::nullopt;
  TGeoset& geoset = model.Geosets[static_cast<std::size_t>(geosetIndex)];
  GeosetStep step{geosetIndex, geoset, selection};
  const std::vector<int32_t> groups = GroupsByNodes(geoset, clip);
  const int32_t base = AppendCopy(geoset, clip, groups);
  selection.SelectedVertices.resize(clip.Vertices.size());
  std::iota(selection.SelectedVertices.begin(), selection.SelectedVertices.end(), base);
  return step;
}

bool CanPasteAsNewGeoset(const Clipboard& clip) {
  return !clip.Empty() && clip.Material.has_value();
}

std::optional<UndoStep> PasteAsNewGeoset(Model& model, int32_t& currentGeoset,
                                         VertexSelection& selection, const Clipboard& clip) {
  if (!CanPasteAsNewGeoset(clip) || !InRange(currentGeoset - 1, model.Geosets.size()) ||
      selection.SelectedVertices.size() != 1) {
    return std::nullopt;
  }
  const TGeoset& current = model.Geosets[static_cast<std::size_t>(currentGeoset - 1)];
  const int32_t vertex = selection.SelectedVertices.front();
  if (!InRange(vertex, current.Vertices.size())) return std::nullopt;

  StructureStep before = StructureBefore(model, currentGeoset, selection);
  const auto index = static_cast<int32_t>(model.Geosets.size());
  TGeoset geoset;
  // Bound as a whole to the bones of the selected vertex; copied from an
  // unskinned geoset, it is unskinned too.
  if (std::optional<TFace> nodes = VertexNodes(current, vertex)) {
    geoset.Groups.push_back(std::move(*nodes));
  }
  geoset.ExtraTVertices.resize(clip.TextureSets.empty() ? 0 : clip.TextureSets.size() - 1);
  AppendCopy(geoset, clip, std::vector<int32_t>(clip.Vertices.size(), 0));
  // Drawing and saving expect at least one triangle.
  TFace& triangles = geoset.Faces[LastTriangleList(geoset)];
  if (triangles.empty()) triangles = {0, 0, 0};
  geoset.Anims = model.Geosets.front().Anims;
  geoset.Extent.MinimumExtent = {-kExtentHalfSize, -kExtentHalfSize, -kExtentHalfSize};
  geoset.Extent.MaximumExtent = {kExtentHalfSize, kExtentHalfSize, kExtentHalfSize};
  geoset.Extent.BoundsRadius = kExtentRadius;
  geoset.MaterialID = AppendCopiedMaterial(model, clip);

  if (model.GeosetAnims.size() == model.Geosets.size()) AppendShownGeosetAnim(model, index);
  model.Geosets.push_back(std::move(geoset));
  currentGeoset = index + 1;
  selection.Clear();
  return AddedGeoset(std::move(before), index);
}

}  // namespace tarkel
