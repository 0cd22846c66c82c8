#pragma once

// What reading each MDL and MDX file of the corpus gives: the files listed
// here are refused with the kind of error given; every other one reads. A
// test that reads corpus models checks each file against this list instead
// of counting how many read.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "corpus_files.h"
#include "model/model.h"

namespace tarkel::testing {

inline const std::map<std::string, FormatErrorKind> kRefusedCorpusModels = {
    {"stijnherfst__HiveWE__tests__fixtures__mdl__huge_vertex_count_v800.mdl",
     FormatErrorKind::CountTooLarge},
    {"zengfanfan__war3mdlx__test__all.mdl", FormatErrorKind::BadReference},
    {"zengfanfan__war3mdlx__test__empty.mdl", FormatErrorKind::WrongFormat},
    {"stijnherfst__HiveWE__tests__fixtures__mdx__matrix_indices_short_v800.mdx",
     FormatErrorKind::BadReference},
    {"stijnherfst__HiveWE__tests__fixtures__mdx__track_count_overflow_v800.mdx",
     FormatErrorKind::CountTooLarge},
    {"zengfanfan__war3mdlx__test__all.mdx", FormatErrorKind::BadReference},
    {"zengfanfan__war3mdlx__test__geoset.mdx", FormatErrorKind::BadReference},
};

// Checks `read`, what reading the corpus file `file` gave, against the list.
// Returns whether there is a model to go on with.
inline bool ReadAsListed(const std::filesystem::path& file, const Expected<LoadedModel>& read) {
  const auto refused = kRefusedCorpusModels.find(file.filename().string());
  if (refused == kRefusedCorpusModels.end()) {
    EXPECT_TRUE(read.has_value()) << Describe(read.error());
    return read.has_value();
  }
  EXPECT_FALSE(read.has_value()) << file.filename() << " is listed as refused";
  if (!read) {
    EXPECT_EQ(read.error().Kind, refused->second) << Describe(read.error());
  }
  return false;
}

}  // namespace tarkel::testing
