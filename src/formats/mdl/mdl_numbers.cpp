#include "formats/mdl/mdl_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace tarkel {

namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// The sign of a number and the text after it; a second sign is not allowed.
std::string_view AfterSign(std::string_view word, bool& negative) {
  negative = !word.empty() && word.front() == '-';
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  return word;
}

// Old Windows tools print special values as "1.#INF", "-1.#IND", "1.#QNAN".
bool ParseWindowsSpecialValue(std::string_view word, float& out) {
  bool negative = false;
  const std::string_view unsigned_ = AfterSign(word, negative);
  const std::size_t mark = unsigned_.find(".#");
  if (mark == std::string_view::npos || mark == 0) return false;
  for (std::size_t i = 0; i < mark; ++i) {
    if (!IsDigit(unsigned_[i])) return false;
  }
  const auto rest = unsigned_.substr(mark + 2);
  if (StartsWithIgnoringCase(rest, "INF")) {
    out =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (StartsWithIgnoringCase(rest, "IND") || StartsWithIgnoringCase(rest, "QNAN") ||
      StartsWithIgnoringCase(rest, "SNAN")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  return false;
}

// Any float the standard conversion reads.
bool ParseFloatGeneral(std::string_view word, float& out) {
  bool negative = false;
  const std::string_view number = AfterSign(word, negative);
  if (number.empty() || number.front() == '-' || number.front() == '+') return false;
  // The conversion takes the minus sign itself; a plus sign it does not know.
  const char* first = negative ? number.data() - 1 : number.data();
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(first, last, out);
  if (end == last && error == std::errc()) return true;
  if (end == last && error == std::errc::result_out_of_range) {
    const double wide = std::strtod(std::string(first, last).c_str(), nullptr);
    if (std::fabs(wide) > std::numeric_limits<float>::max()) {
      out = negative ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
    } else {
      out = static_cast<float>(wide);
    }
    return true;
  }
  return ParseWindowsSpecialValue(word, out);
}

constexpr std::array<float, 11> kPowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

}  // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

bool ParseMdlFloat(std::string_view word, float& out) {
  // Most numbers of a model are plain decimals with few digits: their
  // digits, read as an integer below 2^24, and the power of ten that scales
  // them are both exact floats, so one division rounds correctly. Anything
  // else takes the general conversion.
  bool negative = false;
  const std::string_view number = AfterSign(word, negative);
  constexpr uint32_t kExactLimit = 1u << 24;
  uint32_t digits = 0;
  std::size_t i = 0;
  std::size_t fractionDigits = 0;
  std::size_t digitCount = 0;
  bool point = false;
  for (; i < number.size() && digits < kExactLimit; ++i) {
    const char c = number[i];
    if (IsDigit(c)) {
      digits = digits * 10 + static_cast<uint32_t>(c - '0');
      ++digitCount;
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i == number.size() && digitCount > 0 && digits < kExactLimit &&
      fractionDigits < kPowersOfTen.size()) {
    const float value = static_cast<float>(digits) / kPowersOfTen[fractionDigits];
    out = negative ? -value : value;
    return true;
  }
  return ParseFloatGeneral(word, out);
}

bool ParseMdlInt(std::string_view word, int32_t& out) {
  bool negative = false;
  const std::string_view number = AfterSign(word, negative);
  constexpr std::size_t kSafeDigits = 18;  // cannot overflow 64 bits
  if (!number.empty() && number.size() <= kSafeDigits) {
    int64_t value = 0;
    std::size_t i = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) value = value * 10 + (number[i] - '0');
    if (i == number.size()) {
      if (negative) value = -value;
      if (value < std::numeric_limits<int32_t>::min() ||
          value > std::numeric_limits<int32_t>::max()) {
        return false;
      }
      out = static_cast<int32_t>(value);
      return true;
    }
  }
  // A fraction, an exponent or a long run of digits: read it as a number and
  // round it.
  if (number.empty() || number.front() == '-' || number.front() == '+') return false;
  const char* first = negative ? number.data() - 1 : number.data();
  const char* last = number.data() + number.size();
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (end != last || error != std::errc() || !std::isfinite(value)) return false;
  const double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(rounded);
  return true;
}

bool ParseMdlCount(std::string_view word, int64_t& out) {
  if (word.empty() || !IsDigit(word.front())) return false;
  const char* last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, out);
  return end == last && error == std::errc();
}

}  // namespace tarkel
