#include "textures/texture_sources.h"

#include "model/file_io.h"
#include "textures/texture_lookup.h"

namespace tarkel {

std::optional<FoundTexture> ModelFolderTextures::Find(std::string_view texturePath) const {
  const auto file = FindTextureFile(modelFolder_, texturePath);
  if (!file) return std::nullopt;
  return FoundTexture{ReadWholeFile(file->Path), file->FoundAs, file->Path,
                      TextureOrigin{TextureOriginKind::Folder, ""}};
}

std::optional<FoundTexture> FindTexture(const TextureSearch& search, std::string_view texturePath) {
  for (const TextureSource* source : search) {
    if (auto found = source->Find(texturePath)) return found;
  }
  return std::nullopt;
}

}  // namespace tarkel
