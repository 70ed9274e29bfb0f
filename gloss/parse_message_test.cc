/*
 * Checks the reader and the formatter together: each sample line goes through readParseMessages,
 * and locatedMessage must then give the expected text.
 */
#include "gloss/parse_message.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

// The last two cases lack the parser's form, the second because `x` is no number, so the whole
// line follows the file name.
TEST(ParseMessage, LocatesEveryFormTheParserWrites) {
  struct Case {
    std::string line, located;
  } cases[] = {
      {"line 1, column 28, word \"cu\": expected a predicate",
       "f.txt:1:28: word \"cu\": expected a predicate"},
      // A quoted word may hold quotes and colons of its own.
      {"line 2, column 5, word \"a\": b\": not a word of the language",
       "f.txt:2:5: word \"a\": b\": not a word of the language"},
      {"line 3, column 1, end of text: the quotation is never closed by le'u",
       "f.txt:3:1: end of text: the quotation is never closed by le'u"},
      {"line 1, column 22, word \"xenris\" left out: expected a predicate",
       "f.txt:1:22: word \"xenris\" left out: expected a predicate"},
      {"line 1, column 4, words \"cu cu\" left out: expected \"ku\" or a predicate",
       "f.txt:1:4: words \"cu cu\" left out: expected \"ku\" or a predicate"},
      {"parser: something else", "f.txt: parser: something else"},
      {"line x, column 1, word \"a\": b", "f.txt: line x, column 1, word \"a\": b"},
  };
  for (const Case& c : cases) {
    // The line end must leave neither a carriage return in the text nor a second, empty message.
    std::vector<ParseMessage> messages = readParseMessages(c.line + "\r\n");
    ASSERT_EQ(messages.size(), 1u) << c.line;
    EXPECT_EQ(locatedMessage("f.txt", messages[0]), c.located) << c.line;
  }
  // The blank line gives no message, while `z` counts as one although it has no position.
  std::vector<ParseMessage> two = readParseMessages("line 1, column 2, word \"x\": y\n\nz\n");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].word, "x");
  EXPECT_EQ(two[0].text, "y");
}

}  // namespace
}  // namespace vin::gloss
