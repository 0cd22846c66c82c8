#pragma once

// The decoded pictures of a model's textures. They are kept beside the model
// by the view that shows them, never inside it: a copy of the model for undo
// or the clipboard would otherwise drag megabytes of pixels along.

#include <vector>

#include "textures/rgba_image.h"

namespace tarkel {

// Entry i belongs to Model::Textures[i]; a texture without pixels (a negative
// ReplaceableId) has an empty image.
using TexturePixels = std::vector<RgbaImage>;

}  // namespace tarkel
