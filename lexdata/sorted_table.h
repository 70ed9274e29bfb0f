// Sorted text tables searched on disk: a text file of "key<TAB>value;" lines in byte order of
// their keys, bisected over byte offsets with windows of 255 bytes. The place renderings
// (PREP.TXT) and the converted predicates (SEBRIVLA.TXT) are two such tables.
#ifndef VIN_LEXDATA_SORTED_TABLE_H_
#define VIN_LEXDATA_SORTED_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vin {

inline constexpr std::string_view kPrepTableName = "PREP.TXT";
inline constexpr std::string_view kSebrivlaTableName = "SEBRIVLA.TXT";
inline constexpr int32_t kTableWindowSize = 255;
// Callers take values into fields of this size; a longer value is cut.
inline constexpr size_t kTableValueCapacity = 80;

// How failures of a table are reported. kChecked: opening, window reads and closing go through
// CheckIO ("File error" report); positioning and the size query end the program with the
// run-time error report. kUnchecked (PREP.TXT): opening is not checked, so a missing file ends
// the program at the size query with "Runtime error 103"; window reads and closing are not
// checked either.
enum class TableChecks { kChecked, kUnchecked };

struct SortedTable {
  SortedTable() = default;
  ~SortedTable();
  SortedTable(const SortedTable&) = delete;
  SortedTable& operator=(const SortedTable&) = delete;

  int fd = -1;
  int32_t size = 0;
  TableChecks checks = TableChecks::kChecked;
  std::string name;
  int32_t windowReads = 0;  // windows read since opening, for tests and measurements
};

void openTable(SortedTable& table, const std::string& fileName, TableChecks checks);
// The value of the key, cut to 80 characters; found = false (value untouched) when absent.
void findInTable(SortedTable& table, std::string_view key, std::string& value, bool& found);
void closeTable(SortedTable& table);

}  // namespace vin

#endif  // VIN_LEXDATA_SORTED_TABLE_H_
