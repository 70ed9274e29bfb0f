// Arbitrary bytes as index, data and combining-form records: the loaders must keep within
// their capacities and the lookups within the loaded data, whatever the length bytes, entry
// numbers and sort order say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lexdata/combining_forms.h"
#include "lexdata/dictionary.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  const vin::DictionaryLayout* layouts[] = {&vin::kCmavoLayout, &vin::kGismuLayout,
                                            &vin::kMahogriLayout};
  vin::Dictionary dictionary(*layouts[data[0] % 3]);
  const uint8_t* bytes = data + 1;
  size_t records = (size - 1) / vin::kDictionaryRecordSize;
  vin::resetIndex(dictionary.index, dictionary.layout->indexCapacity);
  vin::resetData(dictionary.data);
  vin::CombiningFormTable forms;
  for (size_t r = 0; r < records; ++r) {
    const uint8_t* record = bytes + r * vin::kDictionaryRecordSize;
    vin::addIndexRecord(dictionary.index, dictionary.layout->indexCapacity, record);
    vin::addDataRecord(dictionary.data, *dictionary.layout, record);
    vin::addFormRecord(forms, record);
  }
  std::string translation, label, code;
  bool found = false;
  for (int i = 0; i < dictionary.index.count; ++i) {
    std::string key(vin::indexKey(dictionary.index, i));
    switch (dictionary.layout->kind) {
      case vin::DictionaryKind::kCmavo:
        vin::lookupCmavo(dictionary, key, translation, label, code, found);
        break;
      case vin::DictionaryKind::kGismu:
        vin::lookupGismu(dictionary, key, translation, code, found);
        break;
      case vin::DictionaryKind::kMahogri:
        vin::lookupMahogri(dictionary, key, translation, code, found);
        break;
    }
    if (translation.size() > 20 && translation != vin::kNotFound) __builtin_trap();
  }
  for (int i = 0; i < forms.count; ++i) {
    vin::findForm(forms, formAt(forms, i + 1));
  }
  return 0;
}
