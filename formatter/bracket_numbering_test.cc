// Numbering lines: a digit per bracket by its pair's depth, counted on across lines.
#include "formatter/bracket_numbering.h"

#include <gtest/gtest.h>

#include <string>

namespace vin {
namespace {

// Compares numbering lines with hand-worked ones, then checks what the counters hold afterwards.
// Each table row gets a fresh DepthCounter, while the later tests reuse one to show that depth
// carries over.
TEST(BracketNumbering, DigitsUnderBracketsBlanksElsewhere) {
  struct Case {
    const char* name;
    const char* textLine;
    const char* numbering;
  } cases[] = {
      {"no brackets", "mi klama le zarci", "                 "},
      {"only brackets and blanks", "({<[ ]>})", "1111 1111"},
      {"pairs count apart", "({(x)})", "112 211"},
      {"annotation inside", "(*klama-1* mi)", "1            1"},
      {"empty", "", ""},
      {"closing first wraps to 9", ")", "0"},
  };
  for (const Case& c : cases) {
    DepthCounter counter;
    EXPECT_EQ(numberBrackets(c.textLine, counter), c.numbering) << c.name;
  }
}

TEST(BracketNumbering, CountersCarryOverBetweenLines) {
  DepthCounter counter;
  EXPECT_EQ(numberBrackets("(a {b", counter), "1  1 ");
  // Parenthesis depth starts at 1 here, so the pair shows 2 and leaves 1 for the next line's
  // closing bracket.
  EXPECT_EQ(numberBrackets("(c) d}", counter), "2 2  1");
  EXPECT_EQ(numberBrackets("e)", counter), " 1");
  EXPECT_EQ(counter.depth, (std::array<int16_t, kPairCount>{0, 0, 0, 0}));
}

TEST(BracketNumbering, ElevenNestedBracketsCountModuloTen) {
  DepthCounter counter;
  // The tenth bracket shows 0 and the eleventh 1.
  EXPECT_EQ(numberBrackets("(((((((((((", counter), "12345678901");
  EXPECT_EQ(numberBrackets(")))))))))))", counter), "10987654321");
}

TEST(BracketNumbering, ClosingBelowZeroWrapsToNine) {
  DepthCounter counter;
  // The first bracket writes 0 and wraps the counter to 9; the second writes 9 and leaves 8.
  EXPECT_EQ(numberBrackets("]]", counter), "09");
  EXPECT_EQ(counter.depth[0], 8);
}

TEST(BracketNumbering, LineIsCutToTextWidth) {
  DepthCounter counter;
  std::string longLine(80, '<');
  EXPECT_EQ(numberBrackets(longLine, counter).size(), 72u);
  // The counters still moved over the whole line.
  EXPECT_EQ(counter.depth[3], 80 % 10);
}

}  // namespace
}  // namespace vin
