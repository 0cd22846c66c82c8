#include "gamedata/model_texture_search.h"

#include <filesystem>

#include "gamedata/archive_member.h"

namespace tarkel {

namespace {

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string FolderInArchive(const std::string& inner) {
  const std::size_t slash = inner.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : inner.substr(0, slash);
}

}  // namespace

ModelTextureSearch::ModelTextureSearch(const std::string& modelPath, const GameData& gameData) {
  const auto member = SplitArchiveMember(modelPath);
  if (member) {
    // An archive that cannot be opened now was read when the model opened;
    // its textures are then looked up everywhere else.
    if (auto archive = MpqArchive::Open(member->Archive)) {
      ownArchive_.emplace(std::make_shared<const MpqArchive>(std::move(*archive)),
                          FolderInArchive(member->Inner));
      search_.push_back(&*ownArchive_);
    }
  }
  folder_.emplace(FolderOf(member ? member->Archive : modelPath));
  search_.push_back(&*folder_);
  for (const TextureSource* source : gameData.SearchOrder()) search_.push_back(source);
}

}  // namespace tarkel
