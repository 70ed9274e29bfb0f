// The string helpers and the fixed-capacity text.
#include "common/text.h"

#include <gtest/gtest.h>

namespace vin {
namespace {

// Pins down the string helpers with tables of edge cases, then FixedText at its capacity. The rows
// show TrimRight dropping trailing control characters as well as blanks, TrimLeft dropping blanks
// and tabs but keeping \x01, and UpperCase leaving bytes above 127 alone.
TEST(Text, TrimAndUpperCase) {
  const struct {
    std::string in, right, left, upper;
  } cases[] = {
      {"ab \t ", "ab", "ab \t ", "AB \t "},
      {" \tab ", " \tab", "ab ", " \tAB "},
      {"   ", "", "   ", "   "},
      {"", "", "", ""},
      {"ni'o", "ni'o", "ni'o", "NI'O"},
      {"\x82", "\x82", "\x82", "\x82"},
      {"x\x01", "x", "x\x01", "X\x01"},
      {"\x01\x02", "", "\x01\x02", "\x01\x02"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimRight(c.in), c.right) << "TrimRight of [" << c.in << "]";
    EXPECT_EQ(TrimLeft(c.in), c.left) << "TrimLeft of [" << c.in << "]";
    EXPECT_EQ(UpperCase(c.in), c.upper) << "UpperCase of [" << c.in << "]";
  }
}

TEST(Text, GreaterThanBlankAndOrder) {
  EXPECT_FALSE(GreaterThanBlank(""));
  EXPECT_FALSE(GreaterThanBlank(" "));
  // The first byte, 31, is below the blank's 32 and decides alone; two blanks are greater than one
  // only by length.
  EXPECT_FALSE(GreaterThanBlank("\x1f" "abc"));
  EXPECT_TRUE(GreaterThanBlank("  "));
  EXPECT_TRUE(GreaterThanBlank("a"));
  // Holds only if bytes compare as unsigned.
  EXPECT_TRUE(GreaterThanBlank("\x80"));
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_GT(CompareText("\x80", "z"), 0);
  EXPECT_EQ(CompareText("ab", "ab"), 0);
}

TEST(Text, FixedTextCutsSilently) {
  FixedText<4> t("abcdef");
  EXPECT_EQ(t.view(), "abcd");
  t = "xy";
  t.append("zzz");
  EXPECT_EQ(t.view(), "xyzz");
  FixedText<4> a("ab"), b("abc");
  EXPECT_LT(a, b);
  // The fifth character is cut on construction, so it can't affect equality.
  EXPECT_EQ(FixedText<4>("abcd"), FixedText<4>("abcdX"));
  FixedText<255> full(std::string(300, 'q'));
  EXPECT_EQ(full.size(), 255u);
}

}  // namespace
}  // namespace vin
