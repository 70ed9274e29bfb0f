// Loading the combining-form table at start-up and searching it.
#include "lexdata/combining_forms.h"

#include "lexdata/dictionary.h"
#include "lexdata/key_search.h"
#include "lexdata/whole_file.h"

namespace vin {

bool addFormRecord(CombiningFormTable& table, const unsigned char* record) {
  for (size_t slot = 0; slot < kFormEntriesPerRecord; ++slot) {
    FormRecordEntry entry = getFormEntry(record, slot);
    if (entry.form.empty()) continue;  // an empty placeholder
    if (table.count >= kCombiningFormCapacity) return false;
    table.entries.push_back(
        {FixedText<kFormCapacity>(entry.form), FixedText<kRootCapacity>(entry.root)});
    ++table.count;
  }
  return true;
}

LoadStatus loadCombiningForms(CombiningFormTable& table, const std::string& fileName) {
  table.count = 0;
  table.entries.clear();
  table.entries.reserve(kCombiningFormCapacity);
  std::string bytes;
  if (!readWholeFile(fileName, bytes)) return fileErrorStatus();
  return addRecords(bytes, fileName, kCombiningFormCapacity,
                    [&](const unsigned char* record) { return addFormRecord(table, record); });
}

int findForm(const CombiningFormTable& table, std::string_view form) {
  if (form.size() > kFormCapacity) return 0;
  return probeSorted(table.count, [&](int i) {
    return CompareText(form, table.entries[static_cast<size_t>(i - 1)].form.view());
  });
}

}  // namespace vin
