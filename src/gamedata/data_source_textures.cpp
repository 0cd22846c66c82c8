#include "gamedata/data_source_textures.h"

#include "gamedata/archive_member.h"
#include "model/file_io.h"
#include "textures/texture_lookup.h"

namespace tarkel {

namespace {

// `folder` without its last component ("" for a path at the root).
std::string ParentInArchive(std::string_view folder) {
  const std::size_t slash = folder.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string() : std::string(folder.substr(0, slash));
}

std::string Joined(const std::string& folder, std::string_view path) {
  return folder.empty() ? std::string(path) : folder + "\\" + std::string(path);
}

}  // namespace

std::optional<FoundTexture> DataFolderTextures::Find(std::string_view texturePath) const {
  const auto path = FindFileUnder(folder_, texturePath);
  if (!path) return std::nullopt;
  return FoundTexture{ReadWholeFile(*path), std::string(texturePath), *path,
                      TextureOrigin{TextureOriginKind::Folder, ""}};
}

std::optional<FoundTexture> ArchiveTextures::Read(const std::string& inner,
                                                  std::string_view foundAs) const {
  auto bytes = archive_->Read(inner);
  if (!bytes) return std::nullopt;
  return FoundTexture{std::move(*bytes), std::string(foundAs),
                      ArchiveMemberPath({archive_->Path(), inner}),
                      TextureOrigin{TextureOriginKind::Archive, archive_->Path()}};
}

std::optional<FoundTexture> ArchiveTextures::Find(std::string_view texturePath) const {
  if (!modelFolder_) return Read(std::string(texturePath), texturePath);
  if (auto found = Read(Joined(*modelFolder_, texturePath), texturePath)) return found;
  const std::string_view bare = BareFileName(texturePath);
  if (auto found = Read(Joined(*modelFolder_, bare), bare)) return found;
  for (std::string folder = *modelFolder_; !folder.empty();) {
    folder = ParentInArchive(folder);
    if (auto found = Read(Joined(folder, texturePath), texturePath)) return found;
  }
  return std::nullopt;
}

}  // namespace tarkel
