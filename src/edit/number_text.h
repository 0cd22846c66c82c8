#pragma once

// The number check every numeric entry field makes before it converts its
// text. "." is the decimal separator whatever the locale.

#include <optional>
#include <string_view>

namespace tarkel {

// True for digits with at most one ".", not first, and a "-" only in front:
// "12", "-3.5", "7." and "-.5" pass; "", ".", "-", "-.", ".5", "1-2", "1e5"
// and "1.2.3" do not.
bool IsNumberText(std::string_view text);

// The value of a text that passes IsNumberText, read without the locale;
// nothing for any other text.
std::optional<float> ParseNumberText(std::string_view text);

}  // namespace tarkel
