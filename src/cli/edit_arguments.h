#pragma once

// The words of a `tarkel-cli edit` command line and the numbers in them.
// Numbers are read the same way whatever the locale, so a script gives the
// same result on every machine.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarkel::cli {

// What went wrong, in words for the user; nothing when all went well.
using EditError = std::optional<std::string>;

// Splits a command line at spaces and tabs. A word in double quotes keeps its
// spaces (a path); a word beginning with '#' starts a comment that runs to
// the end of the line, so blank and comment lines give no words.
EditError SplitWords(std::string_view line, std::vector<std::string>& words);

// How messages show a word the user wrote: in double quotes.
std::string Quoted(std::string_view word);

// A finite number with "." as the decimal point ("-2.5", "1e3").
EditError ReadNumber(std::string_view word, float& value);

// A whole number ("-3", "12").
EditError ReadWholeNumber(std::string_view word, int32_t& value);

// A number in the shortest form that reads back as the same float.
void PrintNumber(std::ostream& out, float value);

}  // namespace tarkel::cli
