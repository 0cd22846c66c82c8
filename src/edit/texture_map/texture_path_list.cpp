/*
 * Collects, in order, the indices of the textures whose path is long enough to be a file name.
 */
#include "edit/texture_map/texture_path_list.h"

namespace tarkel {

namespace {

constexpr std::size_t kShortPath = 3;

}  // namespace

std::vector<int32_t> RenamableTextures(const Model& model) {
  std::vector<int32_t> indices;
  for (std::size_t i = 0; i < model.Textures.size(); ++i) {
    // A path of exactly three characters is still skipped; only four or more count.
    if (model.Textures[i].Image.size() > kShortPath) indices.push_back(static_cast<int32_t>(i));
  }
  return indices;
}

}  // namespace tarkel
