// Arbitrary bytes as index, data and combining-form records: the loaders must keep within
// their capacities and the lookups within the loaded data, whatever the length bytes, entry
// numbers and sort order say. The same bytes are also written as the three files and loaded
// through their mappings, whatever their length: the files must load the same keys, entries
// and forms as the records handed over one by one, and a short last record must be refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/io_result.h"
#include "fuzz/fuzz_support.h"
#include "lexdata/combining_forms.h"
#include "lexdata/dictionary.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

std::string scratch;

void RemoveScratch() { vin::fuzz::RemoveScratch(scratch); }

using vin::fuzz::Check;

// Every key the index holds, looked up; the translation must fit its field.
std::string LookUpEveryKey(const vin::Dictionary& dictionary) {
  std::string answers;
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
    answers += key + '\t' + translation + '\t' + label + '\t' + code + '\n';
  }
  return answers;
}

std::string EveryForm(const vin::CombiningFormTable& forms) {
  std::string answers;
  for (int i = 1; i <= forms.count; ++i) {
    answers += std::string(vin::formAt(forms, i)) + '\t' + std::string(vin::rootAt(forms, i)) +
               '\t' + std::to_string(vin::findForm(forms, vin::formAt(forms, i))) + '\n';
  }
  return answers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = vin::fuzz::MakeScratch("lexdata-dictionary-fuzz");
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  const vin::DictionaryLayout* layouts[] = {&vin::kCmavoLayout, &vin::kGismuLayout,
                                            &vin::kMahogriLayout};
  const vin::DictionaryLayout& layout = *layouts[data[0] % 3];
  vin::Dictionary dictionary(layout);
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
  std::string answers = LookUpEveryKey(dictionary);
  std::string formAnswers = EveryForm(forms);

  std::string_view file(reinterpret_cast<const char*>(bytes), size - 1);
  vin::Dictionary mapped(layout, scratch);
  vin::fuzz::Write(mapped.indexName, file);
  vin::fuzz::Write(mapped.dataName, file);
  std::string formFile = scratch + "/" + std::string(vin::kCombiningFormFileName);
  vin::fuzz::Write(formFile, file);
  vin::LoadStatus index = vin::loadIndex(mapped);
  int indexCode = vin::IOResult();
  vin::LoadStatus entries = vin::loadData(mapped);
  int dataCode = vin::IOResult();
  vin::CombiningFormTable mappedForms;
  vin::LoadStatus formsLoaded = vin::loadCombiningForms(mappedForms, formFile);
  int formCode = vin::IOResult();
  bool whole = file.size() % vin::kDictionaryRecordSize == 0;
  for (auto [status, code] : {std::pair{index, indexCode}, std::pair{entries, dataCode},
                              std::pair{formsLoaded, formCode}}) {
    if (status.end == vin::LoadEnd::kFileError) Check(!whole && code == vin::kReadPastEnd);
    Check(status.end != vin::LoadEnd::kRuntimeError);
  }
  Check(mapped.index.count == dictionary.index.count &&
        mapped.data.slotCount == dictionary.data.slotCount && mappedForms.count == forms.count);
  Check(LookUpEveryKey(mapped) == answers && EveryForm(mappedForms) == formAnswers);
  return 0;
}
