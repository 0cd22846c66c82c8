#pragma once

// Everything searched for the textures of one model, in order: the archive
// the model was opened from (when it lies in one), the model's folder on disk
// (texture_lookup.h; for a model in an archive, the archive's folder), then
// the game data.

#include <optional>
#include <string>

#include "gamedata/data_source_textures.h"
#include "gamedata/game_data.h"

namespace tarkel {

class ModelTextureSearch {
 public:
  ModelTextureSearch(const std::string& modelPath, const GameData& gameData);
  ModelTextureSearch(const ModelTextureSearch&) = delete;
  ModelTextureSearch& operator=(const ModelTextureSearch&) = delete;

  const TextureSearch& Search() const { return search_; }

 private:
  std::optional<ArchiveTextures> ownArchive_;
  std::optional<ModelFolderTextures> folder_;
  TextureSearch search_;
};

}  // namespace tarkel
