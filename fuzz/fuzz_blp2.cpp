// Any bytes given to the BLP2 decoder; a small picture that decodes is also
// converted, and the BLP1 file made from it must read back at its size.

#include "image_checks.h"
#include "textures/blp1_decoder.h"
#include "textures/blp1_encoder.h"
#include "textures/blp2_decoder.h"

namespace {

// Encoding is JPEG at every mipmap level: kept to small pictures so that
// the fuzzer spends its time in the decoder.
constexpr int64_t kLargestConvertedPixels = 64 * 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tarkel;
  const auto image = DecodeBlp2(fuzz::Bytes(data, size), "f.blp");
  fuzz::RequireWholeImage(image);
  if (!image || int64_t{image->Width} * image->Height > kLargestConvertedPixels) return 0;
  const auto converted = EncodeBlp1(*image, "f.blp");
  fuzz::Require(converted.has_value(), "a decoded picture that cannot be encoded");
  const auto reread = DecodeBlp1(*converted, "f.blp");
  fuzz::Require(reread && reread->Width == image->Width && reread->Height == image->Height,
                "a converted texture that does not read back at its size");
  return 0;
}
