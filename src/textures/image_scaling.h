#pragma once

// Pictures made smaller for previews, such as the file manager's thumbnails.

#include <cstdint>

#include "textures/rgba_image.h"

namespace tarkel {

// The picture shrunk, keeping its shape, until neither side exceeds
// `largestSide` (at least 1); each new pixel the mean of the pixels it
// covers. A picture that already fits comes back as it is: a preview never
// invents detail.
RgbaImage ShrinkToFit(const RgbaImage& image, int32_t largestSide);

}  // namespace tarkel
