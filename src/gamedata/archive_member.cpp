#include "gamedata/archive_member.h"

#include <filesystem>
#include <system_error>

namespace tarkel {

namespace {

bool IsRegularFile(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

std::optional<ArchiveMember> SplitArchiveMember(std::string_view path) {
  if (IsRegularFile(path)) return std::nullopt;
  for (std::size_t colon = path.find(':'); colon != std::string_view::npos;
       colon = path.find(':', colon + 1)) {
    const std::string_view archive = path.substr(0, colon);
    const std::string_view inner = path.substr(colon + 1);
    if (!archive.empty() && !inner.empty() && IsRegularFile(archive)) {
      return ArchiveMember{std::string(archive), std::string(inner)};
    }
  }
  return std::nullopt;
}

std::string ArchiveMemberPath(const ArchiveMember& member) {
  return member.Archive + ":" + member.Inner;
}

}  // namespace tarkel
