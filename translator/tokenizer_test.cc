// Cutting the formatted parse into tokens, with and without the punctuation option and in
// format 1 with its numbering lines.
#include "translator/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

// Collects the tokens of a whole parse. The guard ends the loop if the end of input is never
// reported, and the check after the loop then fails instead of the test hanging.
std::vector<std::string> Tokens(std::string_view parse,
                                const std::vector<std::string_view>& parameters) {
  ScratchDir dir;
  auto state = OpenFixtureState(dir, parse, parameters);
  std::vector<std::string> tokens;
  for (int guard = 0; guard < 10000; ++guard) {
    nextToken(*state);
    // The call that finds the end clears the word and gives no token, so this test must come
    // before the word is stored.
    if (state->endOfInput) break;
    tokens.push_back(state->word.row[kWordRow].str());
    EXPECT_EQ(state->word.rowLen(kWordRow), static_cast<int>(tokens.back().size()));
  }
  EXPECT_TRUE(state->endOfInput);
  return tokens;
}

using Strings = std::vector<std::string>;

// The joining blank depends on the last character of the line before and the first of the new one.
// With -p, ")" is position 7 and "k" is 0, so "(le)" then "klama" gets a blank; without -p only
// two non-delimiters, or a word opening the input, get one.
TEST(TokenizerTest, CutsWordsAndBoundariesAndJoinsLines) {
  struct {
    const char* name;
    std::string_view parse;
    std::vector<std::string_view> parameters;
    Strings tokens;
  } const cases[] = {
      {"first line, punctuation off", "(le) klama\r\n", {}, {"(", "le", ") ", "klama"}},
      {"first line, punctuation on", "(le) klama\r\n", {"-p"}, {" (", "le", ") ", "klama"}},
      {"a word first gets a blank", "mi klama\r\n", {}, {" ", "mi", " ", "klama"}},
      {"word meets word across lines",
       "(mi klama\r\nle zarci)\r\n",
       {},
       {"(", "mi", " ", "klama", " ", "le", " ", "zarci", ")"}},
      {"closing bracket meets word", "(mi)\r\nklama\r\n", {}, {"(", "mi", ")", "klama"}},
      {"on: opening meets closing",
       "(le (\r\n) ku)\r\n",
       {"-p"},
       {" (", "le", " (", " ) ", "ku", ")"}},
      {"on: opening meets word", "(le (\r\nklama)\r\n", {"-p"}, {" (", "le", " (", "klama", ")"}},
      {"on: closing meets word", "(le)\r\nklama\r\n", {"-p"}, {" (", "le", ")", " ", "klama"}},
      {"on: word meets word", "(le\r\nklama)\r\n", {"-p"}, {" (", "le", " ", "klama", ")"}},
      {"blank lines skipped",
       "\r\n   \r\n(mi)\r\n\r\n\r\n(do)\r\n   \r\n",
       {},
       {"(", "mi", ")", "(", "do", ")"}},
      {"one run of delimiters", "( ).\r\n", {}, {"( )."}},
      {"line of a control character skipped", "\t(mi)\r\n(do)\r\n", {}, {"(", "do", ")"}},
      {"empty input", "", {}, {}},
      {"only blank lines", "\r\n  \r\n", {}, {}},
      {"non-blank last line without line end", "(mi)", {}, {"(", "mi", ")"}},
      {"format 1 takes the line under each line",
       "(mi)\r\n1  1\r\n(do)\r\n\r\n",
       {"-f1"},
       {"(", "mi", ")", "(", "do", ")"}},
      {"format 1, lone numbering line read as text", "1  1\r\n", {"-f1"}, {" ", "1", "  ", "1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tokens(c.parse, c.parameters), c.tokens) << c.name;
  }
}

// The line is first cut to 80 letters. The joining blank makes it 81, and the cut back to 80
// leaves the blank and 79 letters.
TEST(TokenizerTest, LongLinesAreCutTo80AndTheJoiningBlankPushesOutTheLast) {
  std::string line(90, 'a');
  Strings tokens = Tokens(line + "\r\n", {});
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], " ");
  EXPECT_EQ(tokens[1], std::string(79, 'a'));
  // The same 79 comes about differently here: the bracket takes one of the 80 places, and no
  // joining blank is added before it.
  tokens = Tokens("(" + line + "\r\n", {});
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[1], std::string(79, 'a'));
}

TEST(TokenizerTest, BinaryBytesArePartOfWords) {
  // The second part needs its length of 4, since its first byte is a zero that would otherwise end
  // the string. That byte sorts below the blank, so the line is skipped and gives no token.
  std::string parse = std::string("(a\x01\x80\xff b)\r\n") + std::string("\0x\r\n", 4);
  Strings tokens = Tokens(parse, {});
  EXPECT_EQ(tokens, (Strings{"(", "a\x01\x80\xff", " ", "b", ")"}));
}

// With the blank in front, the line is " (le [mi])" and the numbers 1, 2, 2 and 1 stand in columns
// 2, 6, 9 and 10, right under the brackets.
TEST(TokenizerTest, Format1KeepsTheNumberingUnderTheLine) {
  ScratchDir dir;
  auto state = OpenFixtureState(dir, "(le [mi])\r\n1   2  21\r\n", {"-f1", "-p"});
  struct Seen {
    std::string token;
    int start;
  };
  std::vector<Seen> seen;
  for (int guard = 0; guard < 100; ++guard) {
    nextToken(*state);
    if (state->endOfInput) break;
    // tokenStart is the column, counted from 1, where the token began; linePos has already moved
    // past it.
    seen.push_back({state->word.row[kWordRow].str(), state->tokenStart});
  }
  // The line got a joining blank in front, and so did its numbering line.
  EXPECT_EQ(state->underLine.str(), " 1   2  21");
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].token, " (");
  EXPECT_EQ(seen[2].token, " [");
  // Column 1 is the joining blank, 2 the bracket, 3 and 4 "le", so " [" starts at 5.
  EXPECT_EQ(seen[2].start, 5);
  EXPECT_EQ(seen[4].token, "])");
  EXPECT_EQ(seen[4].start, 9);
}

}  // namespace
}  // namespace vin
