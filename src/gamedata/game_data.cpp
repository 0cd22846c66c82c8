#include "gamedata/game_data.h"

#include <filesystem>
#include <system_error>

#include "gamedata/data_source_textures.h"
#include "gamedata/game_folder.h"

namespace tarkel {

GameData GameData::Open(std::span<const std::string> paths) {
  GameData data;
  const auto addArchive = [&data](const std::string& path) {
    auto archive = MpqArchive::Open(path);
    if (!archive) {
      data.problems_.push_back(archive.error());
      return;
    }
    data.sources_.push_back(
        std::make_unique<ArchiveTextures>(std::make_shared<const MpqArchive>(std::move(*archive))));
  };
  for (const std::string& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      addArchive(path);
      continue;
    }
    const std::vector<std::string> archives = GameArchivesIn(path);
    if (archives.empty()) data.sources_.push_back(std::make_unique<DataFolderTextures>(path));
    for (const std::string& archive : archives) addArchive(archive);
  }
  return data;
}

TextureSearch GameData::SearchOrder() const {
  TextureSearch search;
  for (auto source = sources_.rbegin(); source != sources_.rend(); ++source) {
    search.push_back(source->get());
  }
  return search;
}

}  // namespace tarkel
