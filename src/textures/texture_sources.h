#pragma once

// The places a model's texture files are looked up in, in order: the model's
// own folder (texture_lookup.h) and, after it, whatever else the caller adds
// (the game's data folders and archives). Every source hands back the file's
// bytes, so that all textures go through the same decoders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/read_outcome.h"

namespace tarkel {

enum class TextureOriginKind { Folder, Archive, Missing };

// Where a texture file was found: `tarkel-cli info` shows it per texture.
struct TextureOrigin {
  TextureOriginKind Kind = TextureOriginKind::Missing;
  std::string Archive;  // the archive's path, for Kind Archive
  bool operator==(const TextureOrigin&) const = default;
};

struct FoundTexture {
  Expected<std::string> Bytes;  // the file, or why it could not be read
  // The texture path as the file was found under: the stored path, or its
  // bare file name when only that matched (what the texture report names).
  std::string FoundAs;
  std::string FileName;  // names the file in decoder messages ("archive:inner" in an archive)
  TextureOrigin Origin;
};

class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // Nothing when this source has no file for `texturePath`.
  virtual std::optional<FoundTexture> Find(std::string_view texturePath) const = 0;
};

// The sources in the order they are asked; the first that has the file wins.
using TextureSearch = std::vector<const TextureSource*>;

// The lookup beside the model, as FindTextureFile does it.
class ModelFolderTextures final : public TextureSource {
 public:
  explicit ModelFolderTextures(std::string modelFolder) : modelFolder_(std::move(modelFolder)) {}
  std::optional<FoundTexture> Find(std::string_view texturePath) const override;

 private:
  std::string modelFolder_;
};

// The first source's answer for `texturePath`, or nothing when none has it.
std::optional<FoundTexture> FindTexture(const TextureSearch& search, std::string_view texturePath);

}  // namespace tarkel
