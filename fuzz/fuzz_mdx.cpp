// Any bytes given to the MDX reader: a model or one error, never a crash.

#include "formats/mdx/mdx_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto model = tarkel::ReadMdxBytes(tarkel::fuzz::Bytes(data, size), "fuzz.mdx");
  tarkel::fuzz::Require(model || !model.error().File.empty(), "an error that names no file");
  return 0;
}
