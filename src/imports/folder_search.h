#pragma once

// Finding files in one folder by a wildcard pattern, comparing names without
// regard to ASCII letter case: models made on Windows name their files with
// no care over case, and the files here live on a case-sensitive file system.

#include <string>
#include <string_view>
#include <vector>

namespace tarkel {

// True when `name` matches `pattern`, in which `*` stands for any run of
// characters (also none); letters compare without regard to ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The names of the regular files in `folder` that match `pattern`, in
// alphabetical order without regard to case (ties in byte order), so that
// "the first match" is the same on every machine. An unreadable folder has none.
std::vector<std::string> FilesMatching(const std::string& folder, std::string_view pattern);

}  // namespace tarkel
