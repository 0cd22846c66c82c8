#include "edit/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarkel {
namespace {

TEST(IsNumberText, FollowsTheFieldRules) {
  struct Case {
    const char* Text;
    bool Number;
  };
  const Case cases[] = {
      {"0", true},     {"12", true},   {"-3.5", true}, {"7.", true},     {"-.5", true},
      {"-7.", true},   {"", false},    {".", false},   {"-", false},     {"-.", false},
      {".5", false},   {"1-2", false}, {"--1", false}, {"1.2.3", false}, {"1e5", false},
      {"1E5", false},  {" 1", false},  {"1 ", false},  {"+1", false},    {"1,5", false},
      {"0x10", false}, {"12a", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IsNumberText(cases[i].Text), cases[i].Number)
        << "case " << i << ": \"" << cases[i].Text << "\"";
  }
}

TEST(ParseNumberText, ReadsWithoutTheLocaleAndRefusesNonNumbers) {
  struct Case {
    const char* Text;
    float Value;
  };
  const Case cases[] = {{"12", 12},     {"-3.5", -3.5f}, {"7.", 7},
                        {"-.5", -0.5f}, {"0.25", 0.25f}, {"-0", 0}};
  for (const Case& c : cases) {
    const std::optional<float> value = ParseNumberText(c.Text);
    ASSERT_TRUE(value.has_value()) << c.Text;
    EXPECT_FLOAT_EQ(*value, c.Value) << c.Text;
  }
  for (const char* refused : {"", ".", "-.", "1e5", "abc"}) {
    EXPECT_FALSE(ParseNumberText(refused).has_value()) << refused;
  }
}

TEST(ParseNumberText, SaturatesDigitsBeyondTheFloatRange) {
  const std::string huge(400, '9');
  EXPECT_EQ(*ParseNumberText(huge), std::numeric_limits<float>::max());
  EXPECT_EQ(*ParseNumberText("-" + huge), -std::numeric_limits<float>::max());
  EXPECT_EQ(*ParseNumberText("0." + std::string(400, '0') + "1"), 0.0f);
}

TEST(FormatFixed, RoundsToTheSignificantDigitsThenWritesTheDecimals) {
  struct Case {
    double Value;
    int Significant, Decimals;
    const char* Text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {12.345678, 5, 5, "12.34600"},
      {-2.5, 5, 5, "-2.50000"},
      {0, 5, 5, "0.00000"},
      {-0.0, 5, 5, "0.00000"},
      {1.23456789, 10, 5, "1.23457"},
      {0.000012345678, 5, 5, "0.00001"},
      {0.0000049, 5, 5, "0.00000"},
      {99999.4, 5, 5, "99999.00000"},
      {5000.00001, 5, 5, "5000.00000"},
      // A whole part longer than the digits switches to exponent form.
      {99999.6, 5, 5, "1.0000E+05"},
      {123456.7, 5, 5, "1.2346E+05"},
      {-123456.7, 5, 5, "-1.2346E+05"},
      {123456.7, 10, 5, "123456.70000"},
      {1e30, 10, 5, "1.000000000E+30"},
      {inf, 5, 5, "INF"},
      {-inf, 5, 5, "-INF"},
      {std::nan(""), 5, 5, "NAN"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(FormatFixed(c.Value, c.Significant, c.Decimals), c.Text)
        << "case " << i << ": " << c.Value;
  }
}

}  // namespace
}  // namespace tarkel
