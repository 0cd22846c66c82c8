#pragma once

// The texture paths the texture-map editor offers for renaming: those of
// the textures that name a file. Replaceable textures carry an empty or
// placeholder path of a few characters, which is not theirs to rename.

#include <cstdint>
#include <vector>

#include "model/model.h"

namespace tarkel {

// 0-based indices of the textures whose path is longer than 3 characters,
// in texture order.
std::vector<int32_t> RenamableTextures(const Model& model);

}  // namespace tarkel
