// Materials, their layers and the textures they draw.

#include "check/check_fixes.h"
#include "check/findings.h"

namespace tarkel {

namespace {

std::string TexturePlace(std::size_t t, const TTexture& texture) {
  return "texture " + std::to_string(t) + " " + Quoted(texture.Image);
}

}  // namespace

// Layers are checked per material, then each texture, then each material's use. The use tables
// come from UsedTextures and UsedMaterials, the same tests the removal fixes run, so a fix removes
// what is reported here.
void CheckMaterials(const Model& model, const CheckContext& context, FindingList& out) {
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    const TMaterial& material = model.Materials[m];
    const std::string place = "material " + std::to_string(m);
    if (material.Layers.empty()) out.Add("material-no-layers", place, "it draws nothing");
    for (std::size_t l = 0; l < material.Layers.size(); ++l) {
      const int32_t mode = material.Layers[l].FilterMode;
      // Filter modes from kFilterNone to kFilterAddAlpha, both ends included, are valid. Anything
      // outside that range, negative values included, is reported with its number.
      if (mode < kFilterNone || mode > kFilterAddAlpha) {
        out.Add("layer-filter-mode-unknown", place + " layer " + std::to_string(l),
                "filter mode " + std::to_string(mode));
      }
    }
  }
  const std::vector<bool> usedTextures = UsedTextures(model);
  for (std::size_t t = 0; t < model.Textures.size(); ++t) {
    const TTexture& texture = model.Textures[t];
    const std::string place = TexturePlace(t, texture);
    if (texture.ReplaceableId != 0 && !texture.Image.empty()) {
      out.Add("texture-replaceable-with-path", place,
              "replaceable id " + std::to_string(texture.ReplaceableId) + " wins over the path");
    }
    if (texture.ReplaceableId == 0 && texture.Image.empty()) {
      out.Add("texture-path-empty", place, "it names no picture");
    }
    // The lookup is optional: without one, no texture is reported missing. Replaceable textures
    // and empty paths are skipped, since they name no file to look for.
    if (context.TextureFound && texture.ReplaceableId == 0 && !texture.Image.empty() &&
        !context.TextureFound(texture)) {
      out.Add("texture-missing", place, "not beside the model nor in the game data");
    }
    if (!usedTextures[t]) out.Add("texture-unused", place, "no layer or emitter uses it");
  }
  const std::vector<bool> usedMaterials = UsedMaterials(model);
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    if (!usedMaterials[m]) {
      out.Add("material-unused", "material " + std::to_string(m), "no geoset or ribbon uses it");
    }
  }
}

}  // namespace tarkel
