#pragma once

// Texture sources of the game data: an extracted folder and an archive, and
// the archive a model was opened from, which is searched like the model's
// folder on disk.

#include <memory>
#include <optional>
#include <string>

#include "gamedata/mpq_archive.h"
#include "textures/texture_sources.h"

namespace tarkel {

// An extracted tree: the texture path under the folder, components matched
// without regard to case.
class DataFolderTextures final : public TextureSource {
 public:
  explicit DataFolderTextures(std::string folder) : folder_(std::move(folder)) {}
  std::optional<FoundTexture> Find(std::string_view texturePath) const override;

 private:
  std::string folder_;
};

// The texture path inside an archive. With a model folder inside the
// archive, the path is tried as beside a model on disk: the model folder +
// the path, the model folder + the bare name, then each ancestor + the path.
class ArchiveTextures final : public TextureSource {
 public:
  ArchiveTextures(std::shared_ptr<const MpqArchive> archive,
                  std::optional<std::string> modelFolder = std::nullopt)
      : archive_(std::move(archive)), modelFolder_(std::move(modelFolder)) {}
  std::optional<FoundTexture> Find(std::string_view texturePath) const override;

 private:
  std::optional<FoundTexture> Read(const std::string& inner, std::string_view foundAs) const;

  std::shared_ptr<const MpqArchive> archive_;
  std::optional<std::string> modelFolder_;
};

}  // namespace tarkel
