// The combining-form table: exact byte order, placeholders and the failures at start-up.
#include "lexdata/combining_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "common/io_result.h"
#include "common/scratch_dir.h"
#include "lexdata/dictionary_compiler.h"

namespace vin {
namespace {

// Checks the table through files in a scratch directory: compiled lists for the search, and
// records built by hand for placeholders and load failures. The search test loads tables of
// several sizes and asks for each form, then for near misses that must give 0.
TEST(CombiningFormsTest, FormsAreFoundExactlyAsWritten) {
  // 42 forms fill one record and 43 begin a second; 300 need eight. The small counts try the
  // bisection on an empty table and on one to three entries.
  for (int count : {0, 1, 2, 3, 42, 43, 300}) {
    ScratchDir dir;
    std::string list;
    std::vector<std::string> forms;
    for (int i = 0; i < count; ++i) {
      // Forms come out distinct and already ascending: i = 0 gives "baa", i = 25 "baz", i = 27
      // "cab".
      std::string form{static_cast<char>('b' + i / 26 % 20), 'a', static_cast<char>('a' + i % 26)};
      forms.push_back(form);
      list += form + "\troot\n";
    }
    std::string message;
    ASSERT_TRUE(compileList(ListKind::kRafsi, list, "forms.tsv", dir.path(), message)) << message;
    CombiningFormTable table;
    loadCombiningForms(table, dir.file("VINRAFSI.NDX"));
    ASSERT_EQ(table.count, count);
    for (const std::string& form : forms) {
      EXPECT_GT(findForm(table, form), 0) << count << " forms, " << form;
      std::string upper = form;
      upper[0] = static_cast<char>(upper[0] - 32);
      EXPECT_EQ(findForm(table, upper), 0) << count << " forms, " << upper;
      EXPECT_EQ(findForm(table, form.substr(0, 2)), 0) << count << " forms, prefix of " << form;
    }
    // This key sorts after the whole table, so the search must stop at its upper end.
    EXPECT_EQ(findForm(table, "zzzzz"), 0) << count;
    EXPECT_EQ(findForm(table, "bazzzz"), 0) << count;
  }
}

TEST(CombiningFormsTest, PlaceholdersAreSkippedAndRootsKept) {
  ScratchDir dir;
  std::string record(kDictionaryRecordSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(record.data());
  putFormEntry(bytes, 0, {"ba'u", "bacru"});
  // Only the form's length marks a placeholder, so this slot is skipped although it has a root.
  // Slots 0 and 41 become positions 1 and 2, and "ba'u" sorts before "tad" as the bisection needs.
  putFormEntry(bytes, 1, {"", "klama"});
  putFormEntry(bytes, 41, {"tad", "tadji"});
  dir.write("VINRAFSI.NDX", record);
  CombiningFormTable table;
  loadCombiningForms(table, dir.file("VINRAFSI.NDX"));
  ASSERT_EQ(table.count, 2);
  EXPECT_EQ(rootAt(table, findForm(table, "tad")), "tadji");
  EXPECT_EQ(rootAt(table, findForm(table, "ba'u")), "bacru");
}

TEST(CombiningFormsTest, StartUpFailuresEndTheProgram) {
  ScratchDir dir;
  dir.write("SHORT.NDX", std::string(513, '\0'));
  std::string over;
  // r runs from 0 to 102, since 102 * 42 = 4284 is still within 4300. That makes 103 full records
  // with 4326 forms, 26 past the capacity.
  for (int r = 0; r * 42 <= kCombiningFormCapacity; ++r) {
    std::string record(kDictionaryRecordSize, '\0');
    for (size_t slot = 0; slot < kFormEntriesPerRecord; ++slot) {
      putFormEntry(reinterpret_cast<unsigned char*>(record.data()), slot, {"bab", "babyb"});
    }
    over += record;
  }
  dir.write("OVER.NDX", over);
  struct Case {
    const char* file;
    LoadEnd end;
    int code;
  } cases[] = {
      {"VINRAFSI.NDX", LoadEnd::kFileError, kFileNotFound},
      {"SHORT.NDX", LoadEnd::kFileError, kReadPastEnd},
      {"OVER.NDX", LoadEnd::kOverCapacity, 0},
  };
  for (const Case& c : cases) {
    CombiningFormTable table;
    LoadStatus status = loadCombiningForms(table, dir.file(c.file));
    EXPECT_EQ(status.end, c.end) << c.file;
    // The code must be read right after the load; a table over capacity is not a file error and
    // leaves it 0.
    EXPECT_EQ(IOResult(), c.code) << c.file;
    if (c.end == LoadEnd::kOverCapacity) {
      EXPECT_EQ(overCapacityMessage(status),
                "\n" + dir.file("OVER.NDX") +
                    " holds more than 4300 entries, the most the translator can keep\n\n");
    }
  }
}

}  // namespace
}  // namespace vin
