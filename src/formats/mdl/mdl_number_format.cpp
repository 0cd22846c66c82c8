#include "formats/mdl/mdl_number_format.h"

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

char* Zeros(char* out, int count) {
  for (int i = 0; i < count; ++i) *out++ = '0';
  return out;
}

}  // namespace

char* FormatMdlFloat(char* out, float value) {
  if (std::isnan(value)) return Copy(out, "NAN");
  if (std::isinf(value)) return Copy(out, value < 0 ? "-INF" : "INF");
  if (value == 0) return Copy(out, std::signbit(value) ? "-0" : "0");

  // The shortest digits that read back as `value`, as d.ddde±XX.
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific)
                        .ptr;
  const char* p = scientific;
  if (*p == '-') *out++ = *p++;
  char digits[12];
  int digitCount = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[digitCount++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

  // `point` is where the decimal point stands relative to the first digit:
  // the value is 0.d1d2d3... x 10^point.
  const int point = exponent + 1;
  if (point >= -3 && point <= 7) {
    if (point <= 0) {
      out = Copy(out, "0.");
      out = Zeros(out, -point);
      std::memcpy(out, digits, digitCount);
      return out + digitCount;
    }
    if (digitCount <= point) {
      std::memcpy(out, digits, digitCount);
      return Zeros(out + digitCount, point - digitCount);
    }
    std::memcpy(out, digits, point);
    out += point;
    *out++ = '.';
    std::memcpy(out, digits + point, digitCount - point);
    return out + (digitCount - point);
  }
  *out++ = digits[0];
  if (digitCount > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, digitCount - 1);
    out += digitCount - 1;
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, exponent).ptr;
}

std::string MdlFloatText(float value) {
  char text[kMaxMdlFloatChars];
  return std::string(text, FormatMdlFloat(text, value));
}

}  // namespace tarkel
