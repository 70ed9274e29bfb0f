// The interpreter's file-name patterns.
#include "common/name_match.h"

#include <gtest/gtest.h>

namespace vin {
namespace {

TEST(MatchesDosName, Table) {
  struct Row {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Row rows[] = {
      {"vin*.?$?", "vintemp.g$0", true},
      {"vin*.?$?", "vintemp.g$3", true},
      {"vin*.?$?", "vintemp.g$a", true},
      {"vin*.?$?", "vindebug.1$s", true},
      {"vin*.?$?", "vin.a$b", true},
      {"vin*.?$?", "vinbat.bat", false},
      {"vin*.?$?", "vindrer3.out", false},
      {"vin*.?$?", "vinhelp.txt", false},
      {"vin*.?$?", "vintemp.g$", false},    // "?" is exactly one character
      {"vin*.?$?", "vintemp.g$10", false},  // and no more
      {"vin*.?$?", "vintemp", false},       // no extension
      {"vin*.?$?", "VINTEMP.G$1", false},   // letters as they are
      {"vin*.?$?", "xvintemp.g$1", false},
      {"vin*.?$?", "vi.g$1", false},
      {"vin*.?$?", "vin.x.a$b", true},  // the extension follows the last "."
      {"v*x.txt", "vabc.txt", true},    // what follows "*" is not looked at
      {"*.*", "anything.at.all", true},
      {"*.*", "noextension", true},
      {"*", "noextension", true},
      {"*", "name.ext", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"abc", "abc", true},
      {"abc", "abcd", false},
      {"", "", true},
      {"", "x", false},
      {"*.", "name", true},
      {"*.", "name.e", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MatchesDosName(row.pattern, row.name), row.matches)
        << row.pattern << " against " << row.name;
  }
}

}  // namespace
}  // namespace vin
