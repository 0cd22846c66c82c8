#pragma once

// The number check every numeric entry field makes before it converts its
// text. "." is the decimal separator whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarkel {

// True for digits with at most one ".", not first, and a "-" only in front:
// "12", "-3.5", "7." and "-.5" pass; "", ".", "-", "-.", ".5", "1-2", "1e5"
// and "1.2.3" do not.
bool IsNumberText(std::string_view text);

// The value of a text that passes IsNumberText, read without the locale;
// nothing for any other text.
std::optional<float> ParseNumberText(std::string_view text);

// A value as the coordinate fields show it: rounded to `significant`
// significant digits, then written with exactly `decimals` decimals ("."
// whatever the locale, trailing zeros kept): 12.345678 with 5 and 5 gives
// "12.34600". A value whose whole part needs more digits than `significant`
// is written in exponent form ("1.2346E+05"); infinities and NaN as "INF",
// "-INF" and "NAN".
std::string FormatFixed(double value, int significant, int decimals);

// A value in the shortest form with at most `significant` significant
// digits: "12.5", "100", "1.5E-7"; no trailing zeros.
std::string FormatGeneral(double value, int significant);

// A typed whole number: the text passes the field rules and is rounded.
std::optional<int64_t> TypedWholeNumber(std::string_view text);

}  // namespace tarkel
