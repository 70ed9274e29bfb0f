// Lines and fields of the lists and review files.
#include "tools/datagen/tsv_line.h"

#include <gtest/gtest.h>

#include "tools/datagen/review_file.h"

namespace vin::datagen {
namespace {

// The splitting functions are tested on their own first, then through parseReview, which builds on
// them. Empty fields and empty lines are expected to survive, since dropping them would shift
// columns or line numbers.
TEST(TsvLine, Fields) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"a\tb\tc", {"a", "b", "c"}},
      {"a\t\tc\r", {"a", "", "c"}},
      {"single", {"single"}},
      {"", {""}},
      {"trailing\t", {"trailing", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFields(c.line), c.fields) << c.line;
}

TEST(TsvLine, LinesAndComments) {
  // The empty third entry comes from the two LFs in a row, and the last line needs no line end.
  std::vector<std::string_view> expected = {"one", "two", "", "# three"};
  EXPECT_EQ(splitLines("one\r\ntwo\n\n# three"), expected);
  EXPECT_TRUE(isCommentLine("# remark"));
  EXPECT_TRUE(isCommentLine("   "));
  EXPECT_FALSE(isCommentLine("klama-1\tgoer"));
}

TEST(ReviewFile, ValuesProblemsAndRemarks) {
  std::string problems;
  ReviewTable table = parseReview(
      "# remark\nklama-1\tgoer\tthe rule had comer\nbroken\nklama-1\ttraveller\n", "t.tsv",
      problems);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table["klama-1"], "traveller");  // the last value wins
  EXPECT_EQ(problems, "t.tsv:3: expected key<TAB>value\n");
}

}  // namespace
}  // namespace vin::datagen
