#include "formats/mdl/mdl_number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tarkel {

namespace {

char* Copy(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

char* FormatMdlFloat(char* out, float value) {
  if (std::isnan(value)) return Copy(out, "NAN");
  if (std::isinf(value)) return Copy(out, value < 0 ? "-INF" : "INF");
  if (value == 0) return Copy(out, std::signbit(value) ? "-0" : "0");

  // Exactly the floats from 1e-4 up to (not including) 1e7 have their
  // shortest digits start within three places after the point and seven
  // before it; fixed notation of the shortest digits is what they need.
  const float magnitude = std::fabs(value);
  if (magnitude >= 1e-4f && magnitude < 1e7f) {
    return std::to_chars(out, out + kMaxMdlFloatChars, value, std::chars_format::fixed).ptr;
  }

  // Otherwise one digit, the rest after a point, "E" and the exponent: the
  // shortest digits come as d.ddde±XX.
  char scientific[32];
  const char* first = scientific;
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific)
                        .ptr;
  const char* exponent = std::find(first, end, 'e');
  out = std::copy(first, exponent, out);
  *out++ = 'E';
  const char* digits = exponent + 1;
  if (*digits == '-') *out++ = *digits;
  ++digits;  // the sign
  while (digits + 1 < end && *digits == '0') ++digits;
  return std::copy(digits, end, out);
}

std::string MdlFloatText(float value) {
  char text[kMaxMdlFloatChars];
  return std::string(text, FormatMdlFloat(text, value));
}

}  // namespace tarkel
