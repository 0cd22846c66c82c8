#pragma once

// Finding the file a model's texture path names. Models are made on Windows:
// their paths use `\` and take no care over letter case, while the files
// here live on a case-sensitive file system.

#include <optional>
#include <string>
#include <string_view>

namespace tarkel {

struct FoundTextureFile {
  std::string Path;  // the file on disk
  // The texture path as the file was found under: the stored path, or its
  // bare file name when only that matched (what the texture report names).
  std::string FoundAs;
};

// Tries, in order: the model folder + the path; the model folder + the bare
// file name; each ancestor folder of the model folder, nearest first, + the
// path (an extracted game tree keeps `Textures\` at its root). Separators `\`
// and `/` both divide folders, and each component matches a file or folder
// whose name differs only in ASCII letter case when no exact match exists
// (the alphabetically first of several). Only regular files are found.
std::optional<FoundTextureFile> FindTextureFile(const std::string& modelFolder,
                                                std::string_view texturePath);

// The regular file `path` names under `folder`, its components matched as
// FindTextureFile matches them; nothing when there is none.
std::optional<std::string> FindFileUnder(const std::string& folder, std::string_view path);

// Everything after the last `\` or `/` (the whole path when there is none).
std::string_view BareFileName(std::string_view texturePath);

}  // namespace tarkel
