#pragma once

// The real files of the corpus (TARKEL_CORPUS_DIR), one folder per kind, and
// tables that say what a test expects of each file by its name. A table
// names every file: a file without an entry, or an entry without a file,
// fails the test, so a new corpus file gets its expectation written down.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarkel::testing {

inline std::filesystem::path CorpusFolder(const char* kind) {
  return std::filesystem::path(TARKEL_CORPUS_DIR) / kind;
}

// The files of one kind, sorted by name; none when the corpus is absent.
inline std::vector<std::filesystem::path> CorpusFiles(const char* kind) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(CorpusFolder(kind), error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Calls check(path, expectation) for every file of `kind` under a trace of
// its name. Returns false (and checks nothing) when the corpus is absent.
template <class Expectation, class Check>
bool CheckEachCorpusFile(const char* kind, const std::map<std::string, Expectation>& expected,
                         Check check) {
  const std::vector<std::filesystem::path> files = CorpusFiles(kind);
  if (files.empty()) return false;
  for (const auto& [name, expectation] : expected) {
    EXPECT_TRUE(std::filesystem::exists(CorpusFolder(kind) / name))
        << name << " is expected in the corpus";
  }
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    const auto entry = expected.find(name);
    if (entry == expected.end()) {
      ADD_FAILURE() << "no expectation written down for " << name;
      continue;
    }
    check(file, entry->second);
  }
  return true;
}

}  // namespace tarkel::testing
