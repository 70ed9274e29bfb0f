// Mapping the combining-form table at start-up and searching it in place.
#include "lexdata/combining_forms.h"

#include "common/binary_field.h"
#include "common/text.h"
#include "lexdata/dictionary.h"
#include "lexdata/key_search.h"

namespace vin {

// Fills a table of pointers into the mapped records and searches it without copying any text.
// addFormRecord appends one record's entries, loadCombiningForms resets the table and runs that
// step over the file, and findForm gives the 1-based position that formAt and rootAt take.
bool addFormRecord(CombiningFormTable& table, const unsigned char* record) {
  for (size_t slot = 0; slot < kFormEntriesPerRecord; ++slot) {
    const unsigned char* entry = record + slot * kFormEntrySize;
    if (entry[0] == 0) continue;  // an empty placeholder: a form of length 0
    if (table.count >= kCombiningFormCapacity) return false;
    table.entries.push_back(entry);
    ++table.count;
  }
  return true;
}

LoadStatus loadCombiningForms(CombiningFormTable& table, const std::string& fileName) {
  table.count = 0;
  table.entries.clear();
  table.entries.reserve(kCombiningFormCapacity);
  if (!table.file.open(fileName)) return fileErrorStatus();
  return addRecords(table.file.bytes(), fileName, kCombiningFormCapacity,
                    [&](const unsigned char* record) { return addFormRecord(table, record); });
}

std::string_view formAt(const CombiningFormTable& table, int position) {
  return StringAt(table.entries[static_cast<size_t>(position - 1)], kFormCapacity);
}

// The entry holds a length byte, kFormCapacity characters of form, then the root with its own
// length byte, hence the offset. Position 0, findForm's answer for an absent form, must not be
// passed here.
std::string_view rootAt(const CombiningFormTable& table, int position) {
  return StringAt(table.entries[static_cast<size_t>(position - 1)] + 1 + kFormCapacity,
                  kRootCapacity);
}

int findForm(const CombiningFormTable& table, std::string_view form) {
  if (form.size() > kFormCapacity) return 0;
  return probeSorted(table.count, [&](int i) { return CompareText(form, formAt(table, i)); });
}

}  // namespace vin
