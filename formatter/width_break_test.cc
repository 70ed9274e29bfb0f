// Width breaks between positions 52 and 72, and squeezing of blank runs.
#include "formatter/width_break.h"

#include <gtest/gtest.h>

#include <string>

namespace vin {
namespace {

// A work line of `length` word characters with the given characters put at the given
// positions (counted from 1).
std::string Line(size_t length, std::initializer_list<std::pair<size_t, char>> marks) {
  // The filler counts as word characters, so a line can break only at its marks or, failing those,
  // inside the word. Positions must lie between 1 and the length.
  std::string line(length, 'x');
  for (auto [position, c] : marks) line[position - 1] = c;
  return line;
}

TEST(WidthBreak, ChoosesRightmostBlankThenBracketThenCutsWord) {
  struct Case {
    const char* name;
    std::string workLine;
    size_t cut;
  } cases[] = {
      {"blank at 72", Line(90, {{60, ' '}, {72, ' '}}), 72},
      {"blank at 73 is out of reach", Line(90, {{60, ' '}, {73, ' '}}), 60},
      {"blank at 52", Line(90, {{52, ' '}}), 52},
      {"blank at 51 is out of reach", Line(90, {{51, ' '}}), 72},
      {"blank beats a later bracket", Line(90, {{55, ' '}, {70, ')'}}), 55},
      {"closing bracket", Line(90, {{66, '}'}}), 66},
      {"opening bracket", Line(90, {{53, '<'}}), 53},
      {"bracket at 73 is out of reach", Line(90, {{73, ']'}}), 72},
      {"inside a word", Line(250, {}), 72},
      {"73 characters", Line(73, {{60, ' '}}), 60},
      {"fits already", Line(72, {{60, ' '}}), 72},
      {"short", "mi klama", 8},
  };
  // The cut includes the character it is made at. A blank at 55 wins over a bracket at 70 because
  // the whole range is searched for blanks first. One character over the limit is enough to cut:
  // 73 characters break at the blank at 60, while 72 are taken whole despite it.
  for (const Case& c : cases) EXPECT_EQ(chooseWidthBreak(c.workLine), c.cut) << c.name;
}

TEST(WidthBreak, SqueezeBlanksLeavesSingleBlanks) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"runs", "mi  klama   le    zarci", "mi klama le zarci"},
      {"ends", "  mi  ", " mi "},
      {"only blanks", "     ", " "},
      {"empty", "", ""},
      {"tabs are not blanks", "a\t\tb", "a\t\tb"},
  };
  for (const Case& c : cases) {
    // Copied because squeezeBlanks works in place. "  mi  " keeps the first blank of each run and
    // shrinks from six characters to four.
    std::string line = c.before;
    squeezeBlanks(line);
    EXPECT_EQ(line, c.after) << c.name;
  }
}

}  // namespace
}  // namespace vin
