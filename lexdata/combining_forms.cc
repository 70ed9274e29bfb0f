// Loading the combining-form table at start-up and searching it.
#include "lexdata/combining_forms.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/io_result.h"
#include "common/record_file.h"
#include "lexdata/dictionary.h"
#include "lexdata/key_search.h"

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

void loadCombiningForms(CombiningFormTable& table, const std::string& fileName) {
  table.count = 0;
  table.entries.clear();
  table.entries.reserve(kCombiningFormCapacity);
  RecordFile file;
  file.openReadOnly(fileName, kDictionaryRecordSize);
  CheckIO();
  file.seek(0);
  CheckIO();
  unsigned char record[kDictionaryRecordSize];
  for (;;) {
    // A short last record leaves bytes before the end, and its read fails with code 100.
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0) RuntimeError(CodeFromErrno(errno, fileName, false));
    if (file.position() * static_cast<int64_t>(kDictionaryRecordSize) >= st.st_size) break;
    file.read(record);
    CheckIO();
    if (!addFormRecord(table, record)) stopOverCapacity(fileName, kCombiningFormCapacity);
  }
  file.close();
  CheckIO();
}

int findForm(const CombiningFormTable& table, std::string_view form) {
  if (form.size() > kFormCapacity) return 0;
  return probeSorted(table.count, [&](int i) {
    return CompareText(form, table.entries[static_cast<size_t>(i - 1)].form.view());
  });
}

}  // namespace vin
