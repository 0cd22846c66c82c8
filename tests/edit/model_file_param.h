#pragma once

// A real model a parameterised test runs over, named in test names and
// failure messages by its label.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarkel::testing {

struct ModelFile {
  const char* Label;
  std::string Path;
};

inline void PrintTo(const ModelFile& file, std::ostream* out) {
  *out << file.Label;
}

// The test's name part for a model: its label.
inline std::string ModelFileName(const ::testing::TestParamInfo<ModelFile>& info) {
  return info.param.Label;
}

}  // namespace tarkel::testing
