#pragma once

// A decoded picture holds exactly the pixels its size promises.

#include "fuzz_support.h"
#include "textures/rgba_image.h"

namespace tarkel::fuzz {

inline void RequireWholeImage(const Expected<RgbaImage>& image) {
  if (!image) {
    Require(!image.error().File.empty(), "an error that names no file");
    return;
  }
  Require(IsAcceptableImageSize(image->Width, image->Height), "a picture of a refused size");
  Require(image->Pixels.size() == static_cast<std::size_t>(image->Width) * image->Height * 4,
          "a picture whose pixels disagree with its size");
}

}  // namespace tarkel::fuzz
