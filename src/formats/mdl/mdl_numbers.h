#pragma once

// Numbers of MDL text, each given as a whole word. A word is a number only
// when all of it is: "1.2.3", "12abc" and a lone "-" are not numbers.

#include <cstdint>
#include <string_view>

namespace tarkel {

// A float: decimal, with an optional sign, fraction and exponent ("1.5e-005"
// is read whole); "INF", "NAN" and the "1.#INF" / "-1.#IND" forms of old
// Windows tools are understood. Rounded correctly to the nearest float;
// values beyond the float range become infinities or zeros.
bool ParseMdlFloat(std::string_view word, float& out);

// An int32, read exactly; a number with a fraction or exponent is rounded to
// the nearest integer, halves to even ("2.5" gives 2). False for values
// outside the int32 range.
bool ParseMdlInt(std::string_view word, int32_t& out);

// A count: a non-negative integer without sign, fraction or exponent.
bool ParseMdlCount(std::string_view word, int64_t& out);

// Whether `text` begins with `prefix`, comparing ASCII letters without
// regard to case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace tarkel
