// Sorted text tables: a text file of "key<TAB>value;" lines in byte order of their keys,
// bisected over byte offsets with windows of 255 bytes. The place renderings
// (PREP.TXT) and the converted predicates (SEBRIVLA.TXT) are two such tables.
#ifndef VIN_LEXDATA_SORTED_TABLE_H_
#define VIN_LEXDATA_SORTED_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "lexdata/answer_cache.h"
#include "lexdata/load_status.h"
#include "lexdata/mapped_file.h"

namespace vin {

inline constexpr std::string_view kPrepTableName = "PREP.TXT";
inline constexpr std::string_view kSebrivlaTableName = "SEBRIVLA.TXT";
inline constexpr int32_t kTableWindowSize = 255;
// Callers take values into fields of this size; a longer value is cut.
inline constexpr size_t kTableValueCapacity = 80;
// Place annotations and converted predicates are short; a key longer than this is searched
// every time it is asked for. A text names a few hundred places; the capacity keeps the
// answers of every annotation of every root predicate.
inline constexpr size_t kTableKeyCapacity = 40;
inline constexpr size_t kTableAnswerCapacity = 16384;

// What a search gave: found as the number (0 or 1), the (cut) value as the text.
using TableAnswers = TextAnswerCache<kTableKeyCapacity, 1, kTableAnswerCapacity>;

// How failures of a table are reported. kChecked: a failed open or read is a file error.
// kUnchecked (PREP.TXT): a failed open is not checked, so a missing file shows as the run-time
// error 103 of the size query that follows; a failed read is not checked either, and every
// search then misses.
enum class TableChecks { kChecked, kUnchecked };

// The table is mapped when it is opened: a search costs no system call and touches only the
// pages of the dozen windows it bisects over, cut from the mapping exactly as a read of the file
// gives them, so every probe and every answer stays as the on-disk search gave them.
struct SortedTable {
  bool open = false;
  MappedFile file;   // holds nothing after a failed unchecked read
  int32_t size = 0;  // the file's size when it was opened
  TableChecks checks = TableChecks::kChecked;
  std::string name;
  int32_t windowReads = 0;  // windows cut since opening, for tests and measurements
  // The answers of earlier searches: a text asks for the same few hundred place renderings
  // again and again, and a search's answer depends on the key and the bytes alone. Bounded, so
  // a text of ever new keys cannot grow it without end.
  TableAnswers answers;
};

LoadStatus openTable(SortedTable& table, const std::string& fileName, TableChecks checks);
// The value of the key, cut to 80 characters; found = false (value untouched) when absent or
// when the table is not open.
void findInTable(SortedTable& table, std::string_view key, std::string& value, bool& found);
// False with code 103 pending when a checked table is not open.
bool closeTable(SortedTable& table);

}  // namespace vin

#endif  // VIN_LEXDATA_SORTED_TABLE_H_
