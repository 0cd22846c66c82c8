#include "cli/edit_arguments.h"

#include <charconv>
#include <cmath>

namespace tarkel::cli {

namespace {

bool IsSpace(char c) {
  // '\r' too: a script saved with Windows line ends reads the same.
  return c == ' ' || c == '\t' || c == '\r';
}

// Whether the whole word is one value of T and nothing else.
template <class T>
bool ReadWhole(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc{} && stop == end;
}

}  // namespace

std::string Quoted(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

EditError SplitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return std::nullopt;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return "a quote is not closed";
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < line.size() && !IsSpace(line[i])) return "a space must follow a closing quote";
    } else {
      const std::size_t start = i;
      while (i < line.size() && !IsSpace(line[i])) ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
}

EditError ReadNumber(std::string_view word, float& value) {
  if (!ReadWhole(word, value) || !std::isfinite(value)) {
    return "expected a number, got " + Quoted(word);
  }
  return std::nullopt;
}

EditError ReadWholeNumber(std::string_view word, int32_t& value) {
  if (!ReadWhole(word, value)) return "expected a whole number, got " + Quoted(word);
  return std::nullopt;
}

void PrintNumber(std::ostream& out, float value) {
  char text[32];  // the longest shortest form of a float is 15 characters
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  out.write(text, result.ptr - text);
}

}  // namespace tarkel::cli
