/*
 * Feeds short record texts to readWordRecords and checks what it keeps. A well-formed text must
 * give unescaped fields, flags and runs as indexes; a malformed one must clear ok. The texts are
 * string literals, so the views into them stay valid.
 */
#include "gloss/word_records.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

TEST(WordRecords, ReadsFieldsFlagsAndRuns) {
  // The CR LF after the second record and the missing line end after the fourth must not matter.
  WordRecords read = readWordRecords(
      "1\tse\t\t\tCMAVO\t0\t0\t2\n"
      "2\tklama\tdestination-of\tSE+GISMU\tGISMU\t0\t0\t2\r\n"
      "3\tKU\tend sumti\tKU\tCMAVO\t1\t0\t3\n"
      "4\tzoi\\ta\\\\b\\n\tquoted\\r\tQUOTED\tQUOTED\t0\t1\t4");
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.records.size(), 4u);
  // Run 2 counts from 1, so both words store index 1, the record of klama.
  EXPECT_EQ(read.records[0].run, 1);
  EXPECT_EQ(read.records[1].run, 1);
  EXPECT_EQ(read.records[1].label, "SE+GISMU");
  EXPECT_TRUE(read.records[2].restored);
  EXPECT_EQ(read.records[3].form, "zoi\ta\\b\n");
  EXPECT_EQ(read.records[3].translation, "quoted\r");
  EXPECT_TRUE(read.records[3].unknown);
}

TEST(WordRecords, ARecordOffTheFormatEndsTheReading) {
  struct Case {
    const char* name;
    const char* text;
    size_t kept;
  } const cases[] = {
      {"seven fields", "1\tmi\tI\tKOhA\tCMAVO\t0\t0\n", 0},
      {"nine fields", "1\tmi\tI\tKOhA\tCMAVO\t0\t0\t1\tx\n", 0},
      {"number out of order", "1\tmi\tI\tKOhA\tCMAVO\t0\t0\t1\n3\tdo\tyou\tKOhA\tCMAVO\t0\t0\t3\n",
       1},
      {"run behind its record",
       "1\tmi\tI\tKOhA\tCMAVO\t0\t0\t1\n2\tdo\tyou\tKOhA\tCMAVO\t0\t0\t1\n", 1},
      {"flag not 0 or 1", "1\tmi\tI\tKOhA\tCMAVO\t2\t0\t1\n", 0},
      {"unknown escape", "1\tm\\i\tI\tKOhA\tCMAVO\t0\t0\t1\n", 0},
      {"escape at the end", "1\tmi\\\tI\tKOhA\tCMAVO\t0\t0\t1\n", 0},
      {"signed number", "+1\tmi\tI\tKOhA\tCMAVO\t0\t0\t1\n", 0},
      // The run's end is lost: the record stays, standing alone.
      {"run past the last record", "1\tse\t\t\tCMAVO\t0\t0\t2\n", 1},
  };
  for (const Case& c : cases) {
    WordRecords read = readWordRecords(c.text);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(read.records.size(), c.kept) << c.name;
    // In the last case run 2 becomes index 1, not below the count of 1, so it is reset to 0.
    for (size_t i = 0; i < read.records.size(); ++i) {
      EXPECT_EQ(read.records[i].run, static_cast<int>(i)) << c.name;
    }
  }
  EXPECT_TRUE(readWordRecords("").ok);
}

}  // namespace
}  // namespace vin::gloss
