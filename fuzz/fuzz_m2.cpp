// Any bytes given to the M2 import (from memory: no skin is converted).

#include "fuzz_support.h"
#include "imports/m2_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto model = tarkel::ImportM2Bytes(tarkel::fuzz::Bytes(data, size), "fuzz.m2");
  tarkel::fuzz::Require(model || !model.error().File.empty(), "an error that names no file");
  return 0;
}
