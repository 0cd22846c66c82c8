#include "cli/edit_arguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarkel::cli {
namespace {

TEST(SplitWords, SeparatesQuotesAndComments) {
  struct Case {
    std::string Line;
    std::vector<std::string> Words;
  };
  const Case cases[] = {
      {"move 1 -2 3", {"move", "1", "-2", "3"}},
      {" \tselect  1\t2 \r", {"select", "1", "2"}},
      {"", {}},
      {"# a comment line", {}},
      {"   # indented comment", {}},
      {"move 1 0 0 # nudge right", {"move", "1", "0", "0"}},
      {"save \"out dir/a b.mdx\"", {"save", "out dir/a b.mdx"}},
      {"save \"\"", {"save", ""}},
      {"save \"#1.mdx\"", {"save", "#1.mdx"}},
      {"save out#1.mdx", {"save", "out#1.mdx"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> words = {"left over"};
    EXPECT_EQ(SplitWords(cases[i].Line, words), std::nullopt) << "case " << i;
    EXPECT_EQ(words, cases[i].Words) << "case " << i << ": " << cases[i].Line;
  }
}

TEST(SplitWords, RefusesBrokenQuotes) {
  std::vector<std::string> words;
  EXPECT_EQ(SplitWords("save \"a b.mdx", words), "a quote is not closed");
  EXPECT_EQ(SplitWords("save \"a\"b.mdx", words), "a space must follow a closing quote");
}

TEST(ReadNumber, TakesFiniteDecimalsOnly) {
  const std::pair<const char*, float> accepted[] = {{"1.5", 1.5f}, {"-2", -2},    {"0.1", 0.1f},
                                                    {"1e3", 1000}, {"-0", -0.0f}, {"7.", 7}};
  for (const auto& [word, want] : accepted) {
    float value = 0;
    EXPECT_EQ(ReadNumber(word, value), std::nullopt) << word;
    EXPECT_EQ(value, want) << word;
  }
  for (const char* word : {"", "abc", "1,5", "1.5x", "+1", "0x10", "inf", "-inf", "nan", "1e999"}) {
    float value = 0;
    EXPECT_EQ(ReadNumber(word, value), "expected a number, got \"" + std::string(word) + "\"");
  }
}

TEST(ReadWholeNumber, TakesInt32Only) {
  int32_t value = 0;
  EXPECT_EQ(ReadWholeNumber("-2147483648", value), std::nullopt);
  EXPECT_EQ(value, INT32_MIN);
  for (const char* word : {"", "1.0", "1e2", "2147483648", "12px", " 3"}) {
    EXPECT_EQ(ReadWholeNumber(word, value),
              "expected a whole number, got \"" + std::string(word) + "\"");
  }
}

}  // namespace
}  // namespace tarkel::cli
