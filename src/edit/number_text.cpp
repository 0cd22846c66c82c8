#include "edit/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tarkel {

bool IsNumberText(std::string_view text) {
  if (text.empty() || text == "." || text == "-" || text == "-.") return false;
  bool pointSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '-' && i == 0) continue;
    if (c == '.' && i > 0 && !pointSeen) {
      pointSeen = true;
      continue;
    }
    return false;
  }
  return true;
}

std::optional<float> ParseNumberText(std::string_view text) {
  if (!IsNumberText(text)) return std::nullopt;
  // from_chars takes neither a leading minus before a bare point nor a
  // trailing point in every library, so give it the canonical spelling.
  const bool negative = text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  std::string canonical;
  if (digits.front() == '.') canonical.push_back('0');
  canonical.append(digits);
  if (canonical.back() == '.') canonical.push_back('0');
  double value = 0;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (end != canonical.data() + canonical.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Hundreds of digits: huge when they stand before the point, else tiny.
    const bool huge = canonical.find_first_not_of('0') < canonical.find('.');
    value = huge ? std::numeric_limits<double>::max() : 0.0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  // Values beyond the float range saturate; every field range-checks them.
  const double magnitude = std::min(value, double{std::numeric_limits<float>::max()});
  return static_cast<float>(negative ? -magnitude : magnitude);
}

std::string FormatFixed(double value, int significant, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // to_chars, unlike printf, writes "." whatever locale the window set.
  char buffer[400];
  const auto write = [&](double v, std::chars_format format, int precision) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    return std::string(buffer, result.ptr);
  };
  // Rounding to the significant digits first keeps 5-digit fields from
  // showing digits the value does not carry.
  const std::string rounding = write(value, std::chars_format::scientific, significant - 1);
  double rounded = 0;
  std::from_chars(rounding.data(), rounding.data() + rounding.size(), rounded);
  const double magnitude = std::fabs(rounded);
  if (magnitude >= 1 && std::floor(std::log10(magnitude)) + 1 > significant) {
    std::string exponent = write(rounded, std::chars_format::scientific, significant - 1);
    for (char& c : exponent) {
      if (c == 'e') c = 'E';
    }
    return exponent;
  }
  std::string fixed = write(rounded, std::chars_format::fixed, decimals);
  // A value that rounds to nothing shows no sign.
  if (fixed.front() == '-' && fixed.find_first_not_of("-0.") == std::string::npos)
    fixed.erase(0, 1);
  return fixed;
}

std::string FormatGeneral(double value, int significant) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  // "1.5E-07" reads "1.5E-7"; "-0" reads "0".
  const std::size_t exponent = text.find('E');
  if (exponent != std::string::npos) {
    std::size_t digits = exponent + 2;
    while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
    if (text[exponent + 1] == '+') text.erase(exponent + 1, 1);
  }
  if (text == "-0") text = "0";
  return text;
}

std::optional<int64_t> TypedWholeNumber(std::string_view text) {
  const std::optional<float> value = ParseNumberText(text);
  if (!value) return std::nullopt;
  return std::llround(static_cast<double>(*value));
}

}  // namespace tarkel
