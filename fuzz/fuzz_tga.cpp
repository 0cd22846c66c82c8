// Any bytes given to the TGA decoder.

#include "image_checks.h"
#include "textures/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  tarkel::fuzz::RequireWholeImage(tarkel::DecodeTga(tarkel::fuzz::Bytes(data, size), "f.tga"));
  return 0;
}
