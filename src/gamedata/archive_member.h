#pragma once

// A model inside an archive, named as `archive.w3x:war3mapImported\Unit.mdx`
// on the command line and as the open model's path.

#include <optional>
#include <string>
#include <string_view>

namespace tarkel {

struct ArchiveMember {
  std::string Archive;  // the archive's path on disk
  std::string Inner;    // the path inside it
  bool operator==(const ArchiveMember&) const = default;
};

// The parts of `path` when it names a file inside an archive: `path` itself
// is no file on disk, and the text before one of its ':' is an existing file
// (the first such ':', so a path inside an archive may hold ':' as well).
std::optional<ArchiveMember> SplitArchiveMember(std::string_view path);

// "archive:inner", the form SplitArchiveMember takes apart.
std::string ArchiveMemberPath(const ArchiveMember& member);

}  // namespace tarkel
