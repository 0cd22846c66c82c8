/*
 * Lists the regular files of one folder whose names match a wildcard where only `*` is special,
 * and compares ASCII letters without regard to case. FilesMatching runs each directory entry
 * through MatchesWildcard, then sorts the matches with LessIgnoringCase.
 */
#include "imports/folder_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tarkel {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), Lower);
  return folded;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string x = Folded(a);
  const std::string y = Folded(b);
  // Case-folded names decide the order first, and byte order breaks only exact folded ties, so
  // "A.mdl" sorts just before "a.mdl" and no two distinct names compare equal.
  return x != y ? x < y : a < b;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Greedy matching with one backtrack point: the last star seen.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The last star takes one more character. Matching "abXcd" against "ab*cd", the star first
      // takes nothing and 'c' fails on 'X'; the star then takes "X", and "cd" matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FilesMatching(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened sets `error`, so the loop never runs and the result is empty.
  std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
  // The non-throwing increment: a folder that changes under us ends the listing.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code typeError;
    if (!entry->is_regular_file(typeError)) continue;
    std::string name = entry->path().filename().string();
    if (MatchesWildcard(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace tarkel
