/*
 * Passes small CR LF parses and translations through textOutputOf and compares the whole result,
 * so line ends, padding and separating empty lines must all match.
 */
#include "gloss/gloss_run.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

std::string shown(const std::string& formatted, const std::string& translation,
                  bool numbers = false) {
  // With no unparsed sentences there are no note lines, so the output begins with the parse.
  return textOutputOf({}, formatted, translation, numbers);
}

// In the first case NUL grows from one byte to four, so NAME gains three blanks and LE stays under
// "le"; a row that ends in the widened column gets no padding.
TEST(TextOutput, AControlCharacterShownAsFourKeepsTheColumnsInLine) {
  struct Case {
    const char* name;
    std::string translation, expected;
  } cases[] = {
      {"word of a middle column",
       std::string("mi   klama\0 le\r\nme   klama\0 the\r\nKOhA NAME   LE\r\n", 48),
       "mi   klama\\x00 le\nme   klama\\x00 the\nKOhA NAME      LE\n"},
      {"last column", std::string("mi   x\x1b\r\nme   x\x1b\r\nKOhA NAME\r\n"),
       "mi   x\\x1b\nme   x\\x1b\nKOhA NAME\n"},
      {"two in one column of two rows",
       std::string("a\x01\x02  b\r\nlong c\r\nLL   D\r\n"),
       "a\\x01\\x02  b\nlong       c\nLL         D\n"},
      {"none", "mi   klama\r\nme   come\r\nKOhA GISMU\r\n", "mi   klama\nme   come\nKOhA GISMU\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown("(x)\r\n", c.translation), "(x)\n\n" + c.expected) << c.name;
  }
}

TEST(TextOutput, TheParseStartsAtItsFirstColumn) {
  EXPECT_EQ(shown(" ({coi DO'U}\r\n\r\ni <mi>)\r\n", ""), "({coi DO'U}\n\ni <mi>)\n\n");
  // The numbering line loses as many blanks as the line above it.
  EXPECT_EQ(shown(" ({coi}\r\n 11   1\r\n\r\n\r\ni)\r\n1\r\n", "", true),
            "({coi}\n11   1\n\n\ni)\n1\n\n");
  // Without a leading blank nothing is cut.
  EXPECT_EQ(shown("(mi klama)\r\n", ""), "(mi klama)\n\n");
}

}  // namespace
}  // namespace vin::gloss
