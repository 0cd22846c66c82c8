// Numbers of MDL text: what is a number, and the value read.

#include "formats/mdl/mdl_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace tarkel {
namespace {

TEST(MdlNumbers, FloatWordsAndValues) {
  const struct {
    const char* word;
    float want;
  } cases[] = {
      {"0", 0},
      {"-0.5", -0.5f},
      {"+4", 4},
      {"1.", 1},
      {".25", 0.25f},
      {"-.5", -0.5f},
      {"1.5e-005", 1.5e-5f},
      {"1E7", 1e7f},
      {"1.234568E7", 1.234568e7f},
      {"0.1", 0.1f},
      {"16777217", 16777216.f},
      {"898.89996", 898.89996f},
      {"0.00000000001", 1e-11f},
      {"1e-50", 0},
      {"3.4028235e38", 3.4028235e38f},
  };
  for (const auto& c : cases) {
    float value = -99;
    EXPECT_TRUE(ParseMdlFloat(c.word, value)) << c.word;
    EXPECT_EQ(value, c.want) << c.word;
  }
  float value = 0;
  EXPECT_TRUE(ParseMdlFloat("-0", value));
  EXPECT_TRUE(std::signbit(value));
  EXPECT_TRUE(ParseMdlFloat("1e99999", value));
  EXPECT_EQ(value, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(ParseMdlFloat("-1e99999", value));
  EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
  for (const char* special : {"INF", "-INF", "1.#INF", "-1.#INF"}) {
    EXPECT_TRUE(ParseMdlFloat(special, value) && std::isinf(value)) << special;
  }
  for (const char* special : {"NAN", "-1.#IND", "1.#QNAN", "-1.#IND00"}) {
    EXPECT_TRUE(ParseMdlFloat(special, value) && std::isnan(value)) << special;
  }
  for (const char* bad : {"", "-", "+", ".", "1.2.3", "12abc", "+-5", "--5", "1e", "0x10", "#",
                          "1.#", "1.#FOO", "- 5"}) {
    EXPECT_FALSE(ParseMdlFloat(bad, value)) << bad;
  }
}

TEST(MdlNumbers, IntegersExactAndRounded) {
  const struct {
    const char* word;
    int32_t want;
  } cases[] = {
      {"0", 0},
      {"-7", -7},
      {"+12", 12},
      {"16777217", 16777217},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"4.56", 5},
      {"1e3", 1000},
      {"000000000000000000000042", 42},
  };
  for (const auto& c : cases) {
    int32_t value = -99;
    EXPECT_TRUE(ParseMdlInt(c.word, value)) << c.word;
    EXPECT_EQ(value, c.want) << c.word;
  }
  int32_t value = 0;
  for (const char* bad : {"", "-", "+", "2147483648", "-2147483649", "99999999999", "1e10", "INF",
                          "NAN", "+-1", "1.2.3", "12abc"}) {
    EXPECT_FALSE(ParseMdlInt(bad, value)) << bad;
  }
}

TEST(MdlNumbers, Counts) {
  int64_t count = 0;
  EXPECT_TRUE(ParseMdlCount("4294967295", count));
  EXPECT_EQ(count, 4294967295);
  for (const char* bad : {"", "-1", "+1", "1.0", "1e3", "x"}) {
    EXPECT_FALSE(ParseMdlCount(bad, count)) << bad;
  }
}

// The plain decimals that most models hold are read by a short path of their
// own; it must agree with the standard conversion bit for bit.
TEST(MdlNumbers, ShortPathAgreesWithTheStandardConversion) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> coin(0, 3);
  for (int i = 0; i < 200000; ++i) {
    std::string word;
    if (coin(random) == 0) word += '-';
    const int integerDigits = length(random) - 1;
    for (int d = 0; d < integerDigits; ++d) word += static_cast<char>('0' + digit(random));
    if (coin(random) != 0 || integerDigits == 0) {
      word += '.';
      const int fractionDigits = length(random);
      for (int d = 0; d < fractionDigits; ++d) word += static_cast<char>('0' + digit(random));
      if (coin(random) == 0) word += "000000";  // as "%f" prints them
    }
    float want = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), want);
    ASSERT_EQ(end, word.data() + word.size()) << word;
    ASSERT_EQ(error, std::errc()) << word;
    float have = 0;
    ASSERT_TRUE(ParseMdlFloat(word, have)) << word;
    ASSERT_EQ(std::memcmp(&have, &want, sizeof have), 0)
        << word << ": have " << have << ", want " << want;
  }
}

}  // namespace
}  // namespace tarkel
