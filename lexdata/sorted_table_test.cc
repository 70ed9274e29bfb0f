// The sorted text tables: which windows a search reads, values that run past a window,
// prefix keys, short tables and the two ways a table reports a missing file.
#include "lexdata/sorted_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/io_result.h"
#include "common/scratch_dir.h"
#include "lexdata/dictionary_compiler.h"

namespace vin {
namespace {

// Keys k000, k001, ... with values v000 padded to `valueLength`.
std::string tableList(int count, size_t valueLength) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%03d", i);
    std::string value = "v" + std::string(key + 1);
    value.resize(valueLength, 'x');
    list += std::string(key) + "\t" + value + "\n";
  }
  return list;
}

std::string compiledTable(const ScratchDir& dir, const std::string& list) {
  std::string message;
  EXPECT_TRUE(compileList(ListKind::kPrep, list, "prep.tsv", dir.path(), message)) << message;
  return dir.file("PREP.TXT");
}

TEST(SortedTableTest, EveryKeyIsFoundWithItsValue) {
  for (int count : {1, 2, 3, 10, 200}) {
    for (size_t valueLength : {4, 40, 80}) {
      ScratchDir dir;
      SortedTable table;
      openTable(table, compiledTable(dir, tableList(count, valueLength)), TableChecks::kChecked);
      for (int i = 0; i < count; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%03d", i);
        std::string expected = "v" + std::string(key + 1);
        expected.resize(valueLength, 'x');
        std::string value;
        bool found = false;
        findInTable(table, key, value, found);
        EXPECT_TRUE(found) << count << " keys, values of " << valueLength << ", " << key;
        EXPECT_EQ(value, expected) << count << " keys, values of " << valueLength << ", " << key;
      }
      closeTable(table);
    }
  }
}

TEST(SortedTableTest, WindowsReadBySearch) {
  ScratchDir dir;
  SortedTable table;
  openTable(table, compiledTable(dir, tableList(200, 40) + "m\tlast;\n"), TableChecks::kChecked);
  struct Case {
    const char* key;
    bool found;
    int reads;  // 0: not checked
  } cases[] = {
      {"m", true, 1},                          // in the last 255 bytes
      {"k199", true, 1}, {"k1985", false, 1},  // between two neighbours of the first window
      {"l", false, 1},   {"a", false, 0},  // before every key: narrows until the range is below 100
      {"k000", true, 0}, {"k0000", false, 0}, {"", false, 0}, {"zzz", false, 1},
  };
  for (const Case& c : cases) {
    table.windowReads = 0;
    std::string value = "untouched";
    bool found = !c.found;
    findInTable(table, c.key, value, found);
    EXPECT_EQ(found, c.found) << c.key;
    if (!c.found) {
      EXPECT_EQ(value, "untouched") << c.key;
    }
    if (c.reads > 0) {
      EXPECT_EQ(table.windowReads, c.reads) << c.key;
    }
    EXPECT_LE(table.windowReads, 12) << c.key;
  }
}

TEST(SortedTableTest, AValueRunningPastItsWindowIsCompletedFromASecond) {
  // The second window a search reads starts halfway into the range below the first one. Find
  // a table in which a key's line starts near that window's end, its value running past it.
  ScratchDir dir;
  std::string name;
  std::string key;
  for (int count = 100; count < 140 && key.empty(); ++count) {
    name = compiledTable(dir, tableList(count, 60));
    std::string bytes = dir.read("PREP.TXT");
    size_t second = (bytes.size() - static_cast<size_t>(kTableWindowSize)) / 2;
    size_t lineFeed = bytes.find('\n', second + 189);
    if (lineFeed + 6 <= second + static_cast<size_t>(kTableWindowSize)) {
      key = bytes.substr(lineFeed + 1, 4);
    }
  }
  ASSERT_FALSE(key.empty());
  std::string expected = "v" + key.substr(1);
  expected.resize(60, 'x');
  SortedTable table;
  openTable(table, name, TableChecks::kChecked);
  std::string value;
  bool found = false;
  findInTable(table, key, value, found);
  EXPECT_TRUE(found) << key;
  EXPECT_EQ(value, expected) << key;
  EXPECT_EQ(table.windowReads, 3) << key;  // two bisection windows, then the rest of the value
}

TEST(SortedTableTest, PrefixKeysAreFoundOnlyAsThemselves) {
  ScratchDir dir;
  SortedTable table;
  openTable(table, compiledTable(dir, "abc\tlonger\nab\tshorter\nb\tnext\n"),
            TableChecks::kChecked);
  struct Case {
    const char* key;
    bool found;
    const char* value;
  } cases[] = {{"ab", true, "shorter"},
               {"abc", true, "longer"},
               {"a", false, ""},
               {"abcd", false, ""},
               {"b", true, "next"}};
  for (const Case& c : cases) {
    std::string value;
    bool found = !c.found;
    findInTable(table, c.key, value, found);
    EXPECT_EQ(found, c.found) << c.key;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.key;
    }
  }
}

TEST(SortedTableTest, TablesShorterThanAWindowAreSearchedFromTheirStart) {
  ScratchDir dir;
  dir.write("SHORT.TXT", "\nab\tx;\r\nac\tno end\r\n");
  dir.write("EMPTY.TXT", "");
  SortedTable table;
  openTable(table, dir.file("SHORT.TXT"), TableChecks::kChecked);
  std::string value;
  bool found = false;
  findInTable(table, "ab", value, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(value, "x");
  // A value with no ";" after it in either window comes back empty.
  findInTable(table, "ac", value, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(value, "");
  openTable(table, dir.file("EMPTY.TXT"), TableChecks::kChecked);
  findInTable(table, "ab", value, found);
  EXPECT_FALSE(found);
}

TEST(SortedTableTest, MissingTablesGiveTheirReports) {
  ScratchDir dir;
  struct Case {
    const char* name;
    TableChecks checks;
    LoadEnd end;
    int code;
  } cases[] = {
      {"SEBRIVLA.TXT", TableChecks::kChecked, LoadEnd::kFileError, kFileNotFound},
      {"PREP.TXT", TableChecks::kUnchecked, LoadEnd::kRuntimeError, kNotOpen},
  };
  for (const Case& c : cases) {
    SortedTable table;
    EXPECT_EQ(openTable(table, dir.file(c.name), c.checks).end, c.end) << c.name;
    EXPECT_EQ(IOResult(), c.code) << c.name;
    std::string value;
    bool found = true;
    findInTable(table, "klama-1", value, found);
    EXPECT_FALSE(found) << c.name;
  }
}

}  // namespace
}  // namespace vin
