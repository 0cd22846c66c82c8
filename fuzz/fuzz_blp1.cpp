// Any bytes given to the BLP1 decoder (JPEG or palette content).

#include "image_checks.h"
#include "textures/blp1_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  tarkel::fuzz::RequireWholeImage(tarkel::DecodeBlp1(tarkel::fuzz::Bytes(data, size), "f.blp"));
  return 0;
}
