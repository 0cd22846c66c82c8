#include "textures/texture_lookup.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace tarkel {

namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> PathComponents(std::string_view path) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view component = path.substr(start, end - start);
    if (!component.empty() && component != ".") components.push_back(component);
    start = end + 1;
  }
  return components;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The entries of `folder` that `name` may mean, the exact name first, then
// those that differ only in letter case, alphabetically.
std::vector<fs::path> Candidates(const fs::path& folder, std::string_view name) {
  std::vector<fs::path> candidates;
  if (name == "..") return {folder / ".."};
  std::error_code error;
  const fs::path exact = folder / std::string(name);
  if (fs::exists(exact, error)) candidates.push_back(exact);
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entryName = it->path().filename().string();
    if (entryName != name && EqualIgnoringCase(entryName, name)) others.push_back(it->path());
  }
  std::sort(others.begin(), others.end());
  candidates.insert(candidates.end(), others.begin(), others.end());
  return candidates;
}

// Follows `components` from `folder`, trying every candidate folder in turn
// (a tree may hold both "Textures" and "textures"); the last component must
// be a regular file.
std::optional<fs::path> Resolve(const fs::path& folder,
                                std::span<const std::string_view> components) {
  if (components.empty()) return std::nullopt;
  const bool last = components.size() == 1;
  std::error_code error;
  for (const fs::path& candidate : Candidates(folder, components.front())) {
    if (last) {
      if (fs::is_regular_file(candidate, error)) return candidate;
    } else if (fs::is_directory(candidate, error)) {
      if (auto found = Resolve(candidate, components.subspan(1))) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view BareFileName(std::string_view texturePath) {
  const std::size_t slash = texturePath.find_last_of("\\/");
  return slash == std::string_view::npos ? texturePath : texturePath.substr(slash + 1);
}

std::optional<std::string> FindFileUnder(const std::string& folder, std::string_view path) {
  auto found = Resolve(fs::path(folder), PathComponents(path));
  if (!found) return std::nullopt;
  return found->string();
}

std::optional<FoundTextureFile> FindTextureFile(const std::string& modelFolder,
                                                std::string_view texturePath) {
  std::error_code error;
  fs::path folder = fs::absolute(modelFolder.empty() ? "." : modelFolder, error);
  if (error) return std::nullopt;
  folder = folder.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
  const auto components = PathComponents(texturePath);
  const auto found = [](const fs::path& path, std::string_view foundAs) {
    return FoundTextureFile{path.string(), std::string(foundAs)};
  };

  if (auto path = Resolve(folder, components)) return found(*path, texturePath);
  const std::string_view bare = BareFileName(texturePath);
  if (auto path = Resolve(folder, PathComponents(bare))) return found(*path, bare);
  for (fs::path ancestor = folder.parent_path(); !ancestor.empty();
       ancestor = ancestor.parent_path()) {
    if (auto path = Resolve(ancestor, components)) return found(*path, texturePath);
    if (ancestor == ancestor.parent_path()) break;  // the root
  }
  return std::nullopt;
}

}  // namespace tarkel
