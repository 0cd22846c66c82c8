#pragma once

// Reading MDL snippets in tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/mdl/mdl_reader.h"

namespace tarkel {

// The model read from `text`; a read error fails the test.
inline LoadedModel MustRead(std::string_view text) {
  auto result = ReadMdlText(text, "test.mdl");
  if (!result) {
    ADD_FAILURE() << Describe(result.error()) << "\nwhile reading:\n" << text;
    return {};
  }
  return std::move(*result);
}

inline Model MustReadModel(std::string_view text) {
  return MustRead(text).Value;
}

// The error reading `text` gives; a successful read fails the test.
inline FormatError MustFail(std::string_view text) {
  auto result = ReadMdlText(text, "test.mdl");
  if (result) {
    ADD_FAILURE() << "read succeeded:\n" << text;
    return {};
  }
  return result.error();
}

}  // namespace tarkel
