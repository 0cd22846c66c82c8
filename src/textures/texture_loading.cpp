#include "textures/texture_loading.h"

#include "textures/blp1_decoder.h"
#include "textures/image_codecs.h"
#include "textures/texture_lookup.h"

namespace tarkel {

namespace {

bool EndsWithBlp(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view tail = path.substr(path.size() - 4);
  const std::string_view lower = ".blp";
  for (std::size_t i = 0; i < 4; ++i) {
    const char c =
        tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != lower[i]) return false;
  }
  return true;
}

LoadedTextureImage WithProblem(TextureProblem problem, std::string_view name, std::string detail) {
  return LoadedTextureImage{PlaceholderImage(),
                            TextureReportEntry{problem, std::string(name), std::move(detail)}};
}

}  // namespace

LoadedTextureImage LoadTextureImage(const TextureSearch& search, std::string_view texturePath) {
  const auto file = FindTexture(search, texturePath);
  if (!file) return WithProblem(TextureProblem::NotFound, BareFileName(texturePath), "");
  if (!file->Bytes) {
    return WithProblem(TextureProblem::Damaged, file->FoundAs, Describe(file->Bytes.error()));
  }
  const std::string& bytes = *file->Bytes;
  auto image = EndsWithBlp(texturePath) ? DecodeBlp1(bytes, file->FileName)
                                        : DecodeTga(bytes, file->FileName);
  if (!image) {
    const auto problem = image.error().Kind == FormatErrorKind::WrongFormat
                             ? TextureProblem::NotWc3Format
                             : TextureProblem::Damaged;
    return WithProblem(problem, file->FoundAs, Describe(image.error()));
  }
  return LoadedTextureImage{std::move(*image), std::nullopt};
}

LoadedTextureImage LoadTextureImage(const std::string& modelFolder, std::string_view texturePath) {
  const ModelFolderTextures folder(modelFolder);
  return LoadTextureImage(TextureSearch{&folder}, texturePath);
}

std::optional<std::string_view> TextureFileOf(const TTexture& texture) {
  const int32_t id = texture.ReplaceableId;
  if (id == 0) return std::string_view(texture.Image);
  if (id >= 3) return TreeTextureFile(id);
  return std::nullopt;
}

std::vector<TextureReportEntry> LoadTextures(std::span<const TTexture> textures,
                                             const TextureSearch& search, TeamColor teamColor,
                                             TexturePixels& pixels) {
  // Cleared first, so that the old pictures are freed before the new ones
  // are decoded.
  pixels.clear();
  pixels.resize(textures.size());
  std::vector<TextureReportEntry> report;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const int32_t id = textures[i].ReplaceableId;
    if (id == 1) {
      pixels[i] = TeamColorImage(teamColor);
      continue;
    }
    if (id == 2) {
      pixels[i] = TeamGlowImage(teamColor);
      continue;
    }
    const auto file = TextureFileOf(textures[i]);
    if (!file) continue;
    LoadedTextureImage loaded = LoadTextureImage(search, *file);
    if (loaded.Problem) report.push_back(std::move(*loaded.Problem));
    pixels[i] = std::move(loaded.Image);
  }
  return report;
}

std::vector<TextureReportEntry> LoadTextures(std::span<const TTexture> textures,
                                             const std::string& modelFolder, TeamColor teamColor,
                                             TexturePixels& pixels) {
  const ModelFolderTextures folder(modelFolder);
  return LoadTextures(textures, TextureSearch{&folder}, teamColor, pixels);
}

}  // namespace tarkel
