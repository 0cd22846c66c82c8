#include "formats/mdl/mdl_number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

namespace tarkel {
namespace {

TEST(MdlNumberFormat, WritesTheShortestFormInFixedOrExponentNotation) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    const char* want;
  };
  const Case cases[] = {
      {0.5f, "0.5"},
      {100, "100"},
      {1234567.8f, "1234567.8"},  // seven digits are not enough to read it back
      {1234567, "1234567"},
      {9999999, "9999999"},
      {1e7f, "1E7"},
      {12345678, "1.2345678E7"},
      {16777217.0f, "1.6777216E7"},  // not a float: the nearest one
      {0.001f, "0.001"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {0.00001f, "1E-5"},
      {-1.5e-5f, "-1.5E-5"},
      {-0.25f, "-0.25"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"},
      {123.456f, "123.456"},
      {-2.5f, "-2.5"},
      {0, "0"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::max(), "3.4028235E38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::numeric_limits<float>::min(), "1.1754944E-38"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(MdlFloatText(c.value), c.want) << "value " << c.value;
}

TEST(MdlNumberFormat, EveryFiniteFloatReadsBackBitForBit) {
  std::mt19937 random(11);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isfinite(value)) continue;
    const std::string text = MdlFloatText(value);
    ASSERT_LE(text.size(), kMaxMdlFloatChars);
    float back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
  }
}

}  // namespace
}  // namespace tarkel
