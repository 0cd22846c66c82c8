/*
 * Converts a model of a later format version to version 800 on a copy, and writes the copy back
 * only when every step has passed, so a refusal leaves the caller's model untouched.
 * ConvertToClassic runs the steps in a fixed order: finer levels of detail go first, then each
 * remaining skinned geoset is rebound to matrix groups (the only step that can refuse), then
 * geoset, material, object and texture data that version 800 lacks is cleared or rewritten. Each
 * step appends one readable line per loss to the shared list.
 */
#include "edit/conversion/classic_version.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <map>

#include "edit/geometry/delete_geoset.h"
#include "edit/nodes/node_edits.h"

namespace tarkel {

namespace {

// Version 800 stores a vertex's matrix group in one byte.
constexpr std::size_t kClassicGroupLimit = 256;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string GeosetName(std::size_t index) {
  return "geoset " + std::to_string(index + 1);
}

// Packs four characters with the first in the lowest byte: "ABCD" (0x41 to 0x44) gives 0x44434241;
// the terminating null is not read.
uint32_t TagOf(const char (&text)[5]) {
  uint32_t tag = 0;
  for (int i = 3; i >= 0; --i) tag = tag << 8 | static_cast<uint8_t>(text[i]);
  return tag;
}

// Compares bit patterns, not values: -0 and 0 differ and a NaN equals only a NaN of the same bits,
// so a shadow intensity of -0 is still reported as dropped.
bool Same(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The skin's nodes per vertex as matrix groups; nothing when more groups
// are needed than version 800 can number.
std::optional<std::string> BindBySkin(const Model& model, TGeoset& geoset, std::size_t index,
                                      std::vector<std::string>& losses) {
  // entries turns a skin node index into a node id; SkinWeights holds 8 bytes per vertex, four
  // node indices followed by their four weights.
  const std::vector<int32_t> entries = SkinWeightNodes(model, geoset);
  const std::size_t vertices = geoset.Vertices.size();
  std::vector<TFace> groups;
  std::map<TFace, int32_t> numbers;
  std::vector<int32_t> vertexGroups(vertices, 0);
  std::size_t unequal = 0;
  std::size_t unnamed = 0;
  std::size_t unbound = 0;
  for (std::size_t v = 0; v < vertices; ++v) {
    TFace nodes;
    uint8_t firstWeight = 0;
    bool equal = true;
    // Slots with weight 0 are skipped, and equal stays true only while every nonzero weight
    // matches the first: 255,0,0,0 keeps it true, 128,127,0,0 makes it false.
    for (std::size_t k = 0; k < 4; ++k) {
      const uint8_t node = geoset.SkinWeights[8 * v + k];
      const uint8_t weight = geoset.SkinWeights[8 * v + 4 + k];
      if (weight == 0) continue;
      if (firstWeight == 0) firstWeight = weight;
      equal = equal && weight == firstWeight;
      // A node index past the entries is counted and left out, but the vertex still keeps its
      // other nodes.
      if (node >= entries.size()) {
        ++unnamed;
        continue;
      }
      if (std::find(nodes.begin(), nodes.end(), entries[node]) == nodes.end()) {
        nodes.push_back(entries[node]);
      }
    }
    if (!equal) ++unequal;
    if (nodes.empty()) {
      // Nothing the skin names: the vertex keeps the group the file gave it.
      if (const auto kept = VertexNodes(geoset, static_cast<int32_t>(v))) nodes = *kept;
    }
    // An unbound vertex keeps group 0 in vertexGroups, but the geoset is then refused below, so
    // that 0 is never stored.
    if (nodes.empty()) {
      ++unbound;
      continue;
    }
    // emplace keeps the number of a node list met before: vertices with lists A, B, A get groups
    // 0, 1, 0, and groups holds each distinct list once.
    const auto [at, added] = numbers.emplace(nodes, static_cast<int32_t>(groups.size()));
    if (added) groups.push_back(nodes);
    vertexGroups[v] = at->second;
  }
  // Checked only after every vertex and before anything is written, so a refused geoset keeps its
  // skin; 257 distinct lists refuse, 256 pass as groups 0 to 255.
  if (groups.size() > kClassicGroupLimit) {
    return GeosetName(index) + ": its skin needs " + std::to_string(groups.size()) +
           " matrix groups; version 800 numbers at most " + std::to_string(kClassicGroupLimit);
  }
  if (unbound > 0) {
    return GeosetName(index) + ": " + std::to_string(unbound) +
           " vertices are bound to no node by their skin or their matrix group";
  }
  if (unequal > 0) {
    losses.push_back(GeosetName(index) + ": " + std::to_string(unequal) +
                     " vertices with unequal skin weights now follow their nodes equally "
                     "(version 800 has no weights)");
  }
  if (unnamed > 0) {
    losses.push_back(GeosetName(index) + ": " + std::to_string(unnamed) +
                     " skin weights name no matrix entry of the geoset and were left out");
  }
  geoset.Groups = std::move(groups);
  geoset.VertexGroup = std::move(vertexGroups);
  geoset.HasSkinWeights = false;
  geoset.SkinWeights.clear();
  return std::nullopt;
}

void RemoveFinerLevels(Model& model, std::vector<std::string>& losses) {
  // Walks from the last geoset down, so erasing one shifts only indices already visited and each
  // message names a geoset by its number before any removal.
  for (std::size_t g = model.Geosets.size(); g-- > 0;) {
    const TGeoset& geoset = model.Geosets[g];
    // Levels of 0 or below stay here; DropGeosetHdFields later sets every remaining level to 0.
    if (geoset.LevelOfDetail <= 0) continue;
    losses.push_back(GeosetName(g) + " (level of detail " + std::to_string(geoset.LevelOfDetail) +
                     (geoset.LevelName.empty() ? "" : " " + Quoted(geoset.LevelName)) +
                     "): removed with its geoset animations, version 800 has one level of detail");
    model.Geosets.erase(model.Geosets.begin() + static_cast<std::ptrdiff_t>(g));
    RemoveGeosetReferences(model, static_cast<int32_t>(g));
  }
}

void DropGeosetHdFields(Model& model, std::vector<std::string>& losses) {
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    TGeoset& geoset = model.Geosets[g];
    // Only present tangents and a nonempty level name are reported; the level number and the name
    // tail are cleared without a message.
    if (geoset.HasTangents) {
      losses.push_back(GeosetName(g) + ": tangents dropped, version 800 has none");
    }
    if (!geoset.LevelName.empty()) {
      losses.push_back(GeosetName(g) + ": level-of-detail name " + Quoted(geoset.LevelName) +
                       " dropped, version 800 has none");
    }
    geoset.HasTangents = false;
    geoset.Tangents.clear();
    geoset.LevelOfDetail = 0;
    geoset.LevelName.clear();
    geoset.LevelNameTail.clear();
  }
}

void ConvertMaterials(Model& model, std::vector<std::string>& losses) {
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    TMaterial& material = model.Materials[m];
    const std::string where = "material " + std::to_string(m + 1);
    if (IsHdMaterial(model, material) && !material.Layers.empty()) {
      TLayer kept = material.Layers.front();
      // The kept layer is two-sided when any layer was: a material whose second layer alone is
      // two-sided stays two-sided.
      const bool twoSided = std::any_of(material.Layers.begin(), material.Layers.end(),
                                        [](const TLayer& layer) { return layer.TwoSided; });
      kept.TextureID = ShownTextureId(kept);
      kept.TextureStatic = true;
      kept.TextureTrack = -1;
      kept.TwoSided = twoSided;
      losses.push_back(where + ": HD shading became one layer of its diffuse texture " +
                       std::to_string(kept.TextureID) +
                       "; its normal, ORM, emissive, team colour and reflection textures are "
                       "dropped, version 800 has no HD shader");
      material.Layers = {kept};
    } else if (!material.Shader.empty()) {
      losses.push_back(where + ": shader name " + Quoted(material.Shader) +
                       " dropped, version 800 has none");
    }
    material.Shader.clear();
    material.ShaderTail.clear();
    for (std::size_t l = 0; l < material.Layers.size(); ++l) {
      TLayer& layer = material.Layers[l];
      const std::string layerWhere = where + " layer " + std::to_string(l + 1);
      // Reported when the gain is animated or its static value is not exactly 1, so an animated
      // gain is reported whatever its static value.
      if (!layer.EmissiveGainStatic || !Same(layer.EmissiveGain, 1)) {
        losses.push_back(layerWhere + ": emissive gain dropped, version 800 has none");
      }
      // Any animated fresnel value, or a static one other than colour (1,1,1), opacity 0 and team
      // colour 0, gives one combined message per layer.
      if (!layer.FresnelColorStatic || !layer.FresnelOpacityStatic ||
          !layer.FresnelTeamColorStatic || layer.FresnelColor != Vec3{1, 1, 1} ||
          !Same(layer.FresnelOpacity, 0) || !Same(layer.FresnelTeamColor, 0)) {
        losses.push_back(layerWhere +
                         ": fresnel colour, opacity and team colour dropped, "
                         "version 800 has none");
      }
      const TLayer classic;
      layer.EmissiveGain = classic.EmissiveGain;
      layer.EmissiveGainStatic = true;
      layer.EmissiveGainTrack = -1;
      layer.FresnelColor = classic.FresnelColor;
      layer.FresnelColorStatic = true;
      layer.FresnelColorTrack = -1;
      layer.FresnelOpacity = classic.FresnelOpacity;
      layer.FresnelOpacityStatic = true;
      layer.FresnelOpacityTrack = -1;
      layer.FresnelTeamColor = classic.FresnelTeamColor;
      layer.FresnelTeamColorStatic = true;
      layer.FresnelTeamColorTrack = -1;
      layer.ShaderTypeId = 0;
      layer.Textures.clear();
      std::erase_if(layer.Mdx.StaticValues, [](const TMdxStaticValue& kept) {
        return kept.Tag != TagOf("KMTA") && kept.Tag != TagOf("KMTF");
      });
    }
  }
}

void RemoveHdObjects(Model& model, std::vector<std::string>& losses) {
  // Deletes from the last emitter down so index i still names the same emitter; its name is read
  // before DeleteNode removes it.
  for (std::size_t i = model.PopcornEmitters.size(); i-- > 0;) {
    losses.push_back("popcorn emitter " + Quoted(model.PopcornEmitters[i].Node.Name) +
                     ": removed, version 800 has no popcorn emitters");
    DeleteNode(model, {NodeKind::PopcornEmitter, static_cast<int32_t>(i)});
  }
  model.PopcornEmitters.clear();  // also any a damaged id kept from DeleteNode
  for (const TFaceEffect& effect : model.FaceEffects) {
    losses.push_back("face effect " + Quoted(effect.Path) + " of " + Quoted(effect.Target) +
                     ": removed, version 800 has no face effects");
  }
  model.FaceEffects.clear();
  if (!model.BindPose.empty()) {
    losses.push_back("bind pose of " + std::to_string(model.BindPose.size()) +
                     " matrices: removed, version 800 has none");
  }
  model.BindPose.clear();
  for (TLight& light : model.Lights) {
    if (!Same(light.ShadowIntensity, 0)) {
      losses.push_back("light " + Quoted(light.Node.Name) +
                       ": shadow intensity dropped, version 800 has none");
    }
    light.ShadowIntensity = 0;
  }
  std::erase_if(model.MdxLayout.Chunks, [](const TMdxChunk& chunk) {
    return chunk.Tag == TagOf("CORN") || chunk.Tag == TagOf("FAFX") || chunk.Tag == TagOf("BPOS");
  });
}

// Only the path side is lowercased, so the extension must be given lowercase: "A.DDS" matches
// ".dds"; a path shorter than the extension never matches.
bool EndsWithExtension(const std::string& path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  return std::equal(
      extension.begin(), extension.end(), path.end() - extension.size(),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void RenameTextures(Model& model, std::vector<std::string>& losses) {
  for (std::size_t t = 0; t < model.Textures.size(); ++t) {
    std::string& image = model.Textures[t].Image;
    if (!EndsWithExtension(image, ".dds") && !EndsWithExtension(image, ".png")) continue;
    // Both extensions are four characters, so cutting four keeps the stem: "units/Foo.DDS" becomes
    // "units\Foo.blp", every slash turned into a backslash.
    std::string renamed = image.substr(0, image.size() - 4) + ".blp";
    std::replace(renamed.begin(), renamed.end(), '/', '\\');
    losses.push_back("texture " + std::to_string(t) + " " + Quoted(image) + ": now names " +
                     Quoted(renamed) + ", version 800 reads BLP textures");
    image = std::move(renamed);
  }
}

}  // namespace

ClassicConversion ConvertToClassic(Model& model) {
  ClassicConversion result;
  if (model.FormatVersion == kClassicVersion) return result;
  Model converted = model;
  std::vector<std::string>& losses = result.Losses;
  // Finer levels go before the skin check, so a geoset that is removed anyway can never cause a
  // refusal.
  RemoveFinerLevels(converted, losses);
  for (std::size_t g = 0; g < converted.Geosets.size(); ++g) {
    if (!converted.Geosets[g].HasSkinWeights) continue;
    if (auto refusal = BindBySkin(converted, converted.Geosets[g], g, losses)) {
      // The losses gathered so far are dropped along with the copy; model is still as the caller
      // gave it.
      return {{}, std::move(refusal)};
    }
  }
  DropGeosetHdFields(converted, losses);
  ConvertMaterials(converted, losses);
  RemoveHdObjects(converted, losses);
  RenameTextures(converted, losses);
  converted.FormatVersion = kClassicVersion;
  model = std::move(converted);
  return result;
}

}  // namespace tarkel
