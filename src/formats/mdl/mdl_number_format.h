#pragma once

// How MDL text writes numbers. Integers are plain decimal. A float is written
// with the fewest significant digits that read back as the same float: in
// fixed notation when the decimal point falls within three places before the
// first digit and seven after it (0.0001, 2.5, 1234567.8), otherwise as one
// digit, the remaining digits after a '.', "E" and the exponent (1E-5,
// 1.2345678E7). Negative zero keeps its sign ("-0"); infinities are "INF" and
// "-INF", a non-number "NAN".

#include <cstddef>
#include <string>

namespace tarkel {

// The longest text FormatMdlFloat produces ("-1.2345678E-38" and the like).
inline constexpr std::size_t kMaxMdlFloatChars = 16;

// Writes `value` at `out` (room for kMaxMdlFloatChars) and returns the end.
char* FormatMdlFloat(char* out, float value);

std::string MdlFloatText(float value);

}  // namespace tarkel
