#include "gloss/line_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vin::gloss {
namespace {

std::string header(int line, const char* how) {
  return "#line\t" + std::to_string(line) + "\t" + how + "\r\n";
}

// "mi" (cut to a one-node text), an empty line, and "do": the empty line has no text to hold.
TEST(LineTables, LinesAreRenumberedAndHeldInOrder) {
  std::string out = header(1, "ok") + "1\tKOhA\tmi\r\n2\ttext\t1\r\n" + header(2, "ok") +
                    "1\ttext\t\r\n" + header(3, "failed") + "1\tKOhA\tdo\r\n2\tunparsed\t1\r\n" +
                    "3\ttext\t2\r\n";
  JoinedTable joined = joinLineTables(out);
  EXPECT_EQ(joined.error, "");
  EXPECT_EQ(joined.table,
            "1\tKOhA\tmi\r\n2\ttext\t1\r\n3\tKOhA\tdo\r\n4\tunparsed\t3\r\n5\ttext\t4\r\n"
            "6\ttext\t2\t5\r\n");
  // One line is its own table, as the parser wrote it; no text at all is the empty text.
  EXPECT_EQ(joinLineTables(header(1, "ok") + "1\tKOhA\tmi\r\n2\ttext\t1\r\n").table,
            "1\tKOhA\tmi\r\n2\ttext\t1\r\n");
  EXPECT_EQ(joinLineTables(header(1, "ok") + "1\ttext\t\r\n").table, "1\ttext\t\r\n");
  EXPECT_EQ(joinLineTables("").table, "1\ttext\t\r\n");
}

// 20 lines fit one holder; the 21st needs a second, and a root above both.
TEST(LineTables, TwentyLinesToAHolder) {
  for (int lines : {20, 21}) {
    std::string out;
    for (int l = 1; l <= lines; ++l) out += header(l, "ok") + "1\tKOhA\tmi\r\n2\ttext\t1\r\n";
    JoinedTable joined = joinLineTables(out);
    ASSERT_EQ(joined.error, "");
    size_t last = joined.table.rfind("\r\n", joined.table.size() - 3);
    std::string root = joined.table.substr(last + 2);
    if (lines == 20) {
      EXPECT_EQ(root.substr(0, 8), "41\ttext\t") << lines;
      EXPECT_EQ(std::count(root.begin(), root.end(), '\t'), 21) << lines;
    } else {
      EXPECT_EQ(root, "45\ttext\t43\t44\r\n") << lines;
    }
  }
}

TEST(LineTables, DamagedOutputIsRefused) {
  const char* cases[] = {
      "1\tKOhA\tmi\r\n",                                       // no header
      "#line\t1\tok\r\n2\tKOhA\tmi\r\n",                       // numbers not from 1
      "#line\t1\tok\r\n1\tKOhA\tmi\r\n2\ttext\t2\r\n",         // a child not below its node
      "#line\t1\tok\r\n1\tKOhA\r\n",                           // no word field
      "#line\t1\tok\r\n1\tKOhA\tmi\r\n2\ttext\t0\r\n",         // child 0
  };
  for (const char* c : cases) {
    JoinedTable joined = joinLineTables(c);
    EXPECT_NE(joined.error, "") << c;
    EXPECT_EQ(joined.table, "") << c;
  }
}

}  // namespace
}  // namespace vin::gloss
