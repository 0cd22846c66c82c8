#include <utility>

#include "edit/editor.h"

namespace tarkel {

bool Editor::ApplyTextureMapSession(std::vector<Vec2> texCoords) {
  if (Busy()) return false;
  if (!HasGeoset()) return false;
  TGeoset& geoset = model_.Geosets[static_cast<std::size_t>(currentGeoset_ - 1)];
  if (texCoords == geoset.TVertices) return false;
  std::swap(geoset.TVertices, texCoords);
  Record(TexCoordsStep{currentGeoset_ - 1, std::move(texCoords)});
  return true;
}

bool Editor::RenameTexture(int32_t index, std::string image) {
  if (Busy()) return false;
  if (index < 0 || static_cast<std::size_t>(index) >= model_.Textures.size()) return false;
  std::string& path = model_.Textures[static_cast<std::size_t>(index)].Image;
  if (path == image) return false;
  std::swap(path, image);
  Record(TexturePathStep{index, std::move(image)});
  return true;
}

}  // namespace tarkel
