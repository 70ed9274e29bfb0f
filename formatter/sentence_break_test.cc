// Where the delimiter scan breaks a work line, and the word search under it.
#include "formatter/sentence_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin {
namespace {

// Checks the break position for whole work lines, then the two helpers that findSentenceBreak
// relies on. The helpers share a SentenceScan: nextWord moves it forward, and breakBefore walks
// back from the word last found, so it needs a successful nextWord first.
TEST(SentenceBreak, BreaksBeforeDelimiterAfterWordOfAnotherKind) {
  struct Case {
    const char* name;
    const char* workLine;
    size_t brk;
  } cases[] = {
      {"no delimiter", "mi klama le zarci ", 0},
      {"dot i", "mi klama .i do citka ", 8},
      {"lower i", "mi klama i do citka ", 8},
      {"upper I", "mi klama I do citka ", 8},
      {"ni'o", "mi klama ni'o do citka ", 8},
      {"NO'E", "mi klama NO'E do citka ", 8},
      {"mixed case", "mi klama Ni'O do ", 8},
      {"delimiter first does not break", ".i mi klama ", 0},
      {"two ni'o at the start stay together", "ni'o ni'o mi ", 0},
      {"ni'o then .i breaks", "ni'o .i mi ", 4},
      {".i .i at the start stay together", ".i i mi ", 0},
      {"second sentence breaks", ".i mi klama .i do ", 11},
      {"last word is not examined", "mi klama .i", 0},
      {"ended by a bracket", "mi klama .i(", 8},
      {"after a closing bracket", "(mi klama) (.i do) ", 10},
      {"opening brackets move with the delimiter", "{mi} ({.i do}) ", 4},
      {"annotation before the delimiter", "*klama-1* mi .i ", 12},
      {"not a delimiter", "mi .ii ni'oni ", 0},
  };
  // In "ni'o .i mi " the first word sets the flag of the .i group, so .i at index 5 breaks;
  // walking back over the blank gives length 4.
  for (const Case& c : cases) EXPECT_EQ(findSentenceBreak(c.workLine), c.brk) << c.name;
}

TEST(SentenceBreak, NextWordSkipsBracketsAndLeavesAnUnendedWord) {
  SentenceScan scan{"({*klama-1* mi} klama"};
  std::vector<std::string> words;
  std::string_view word;
  while (nextWord(scan, word)) words.emplace_back(word);
  // "klama" reaches the end of the line without a blank or bracket, so it is left for more input.
  EXPECT_EQ(words, (std::vector<std::string>{"*klama-1*", "mi"}));
}

TEST(SentenceBreak, BreakBeforeWalksBackToWordOrClosingBracket) {
  SentenceScan scan{"a) ({ .i "};
  std::string_view word;
  ASSERT_TRUE(nextWord(scan, word));
  ASSERT_TRUE(nextWord(scan, word));
  EXPECT_EQ(word, ".i");
  // From ".i" at index 6 the walk passes a blank, two opening brackets and a blank, then stops
  // behind ")" at index 1.
  EXPECT_EQ(breakBefore(scan), 2u);
  SentenceScan first{" ( .i x"};
  ASSERT_TRUE(nextWord(first, word));
  // Only a blank, an opening bracket and a blank precede this word, so the walk reaches the front.
  EXPECT_EQ(breakBefore(first), kBreakpointLost);
}

}  // namespace
}  // namespace vin
