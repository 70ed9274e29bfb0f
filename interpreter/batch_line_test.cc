// How vincmd splits one batch line.
#include "interpreter/batch_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin {
namespace {

// Both tests hand lines straight to parseBatchLine, with no file or program involved. The table
// pairs each line with the whole result expected of it, and one loop compares them field by field.
// Lines whose length must be exact, or that hold a NUL, are built as std::string in the second
// test and checked for their kind alone.
TEST(ParseBatchLine, Table) {
  struct Row {
    // A plain C string ends at its first NUL, so a row cannot express a line holding one.
    const char* line;
    LineKind kind;
    bool echo;
    std::vector<std::string> words;
    const char* input;
    const char* output;
    bool append;
  };
  const Row rows[] = {
      {"", LineKind::kEmpty, true, {}, "", "", false},
      {"  \t ", LineKind::kEmpty, true, {}, "", "", false},
      {"@", LineKind::kNothing, false, {}, "", "", false},
      {"@parser.exe -f -t <vintemp.g$0 >vintemp.g$1",
       LineKind::kCommand,
       false,
       {"parser.exe", "-f", "-t"},
       "vintemp.g$0",
       "vintemp.g$1",
       false},
      {"  @type vintemp.g$3", LineKind::kCommand, false, {"type", "vintemp.g$3"}, "", "", false},
      {"prog a\tb", LineKind::kCommand, true, {"prog", "a", "b"}, "", "", false},
      {"prog < in > out", LineKind::kCommand, true, {"prog"}, "in", "out", false},
      {"prog >>log", LineKind::kCommand, true, {"prog"}, "", "log", true},
      {"prog >a >b <c <d", LineKind::kCommand, true, {"prog"}, "d", "b", false},
      {"<in prog", LineKind::kCommand, true, {"prog"}, "in", "", false},
      {"prog <a>b", LineKind::kCommand, true, {"prog"}, "a>b", "", false},
      {"prog -f<x o=>y", LineKind::kCommand, true, {"prog", "-f<x", "o=>y"}, "", "", false},
      {"prog <a;rm${IFS}-rf|x&`y`$(z)'\"",
       LineKind::kCommand,
       true,
       {"prog"},
       "a;rm${IFS}-rf|x&`y`$(z)'\"",
       "",
       false},
      {"prog \"a b\"", LineKind::kCommand, true, {"prog", "\"a", "b\""}, "", "", false},
      {"prog %PATH% ;", LineKind::kCommand, true, {"prog", "%PATH%", ";"}, "", "", false},
      {"@@x", LineKind::kCommand, false, {"@x"}, "", "", false},
      {"<in", LineKind::kNothing, true, {}, "in", "", false},
      {"prog <", LineKind::kSyntaxError, true, {}, "", "", false},
      {"prog >>", LineKind::kSyntaxError, true, {}, "", "", false},
  };
  for (const Row& row : rows) {
    BatchLine got = parseBatchLine(row.line);
    EXPECT_EQ(got.kind, row.kind) << row.line;
    // For an empty or refused line only the kind is compared; the other columns of such a row are
    // there to fill it and prove nothing.
    if (got.kind != LineKind::kCommand && got.kind != LineKind::kNothing) continue;
    EXPECT_EQ(got.echo, row.echo) << row.line;
    EXPECT_EQ(got.words, row.words) << row.line;
    EXPECT_EQ(got.inputName, row.input) << row.line;
    EXPECT_EQ(got.outputName, row.output) << row.line;
    EXPECT_EQ(got.appendOutput, row.append) << row.line;
  }
}

TEST(ParseBatchLine, LengthLimitAndNulBytes) {
  // The "x" counts too: 1 + 254 characters make exactly 255, the longest line accepted, and one
  // "a" more makes the 256 that are refused.
  EXPECT_EQ(parseBatchLine("x" + std::string(kBatchLineCapacity - 1, 'a')).kind,
            LineKind::kCommand);
  EXPECT_EQ(parseBatchLine("x" + std::string(kBatchLineCapacity, 'a')).kind, LineKind::kTooLong);
  // The length 9 carries the string past its NUL to the "b". Without it the line would be "prog
  // <a", a good command.
  EXPECT_EQ(parseBatchLine(std::string("prog <a\0b", 9)).kind, LineKind::kBadCharacter);
}

}  // namespace
}  // namespace vin
