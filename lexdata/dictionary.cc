// Mapping the three indexed dictionaries at start-up and looking words up in them in place.
#include "lexdata/dictionary.h"

#include "common/binary_field.h"
#include "common/io_result.h"
#include "lexdata/key_search.h"
#include "lexdata/word_shape.h"

namespace vin {
namespace {

// Byte order of `key` upper-cased against `stored` upper-cased, without building either.
int compareUpper(std::string_view key, std::string_view stored) {
  // Only the common length is compared here; the lengths decide afterwards.
  size_t n = std::min(key.size(), stored.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes from 128 up sort after the ASCII ones whether or not char is signed.
    unsigned char a = static_cast<unsigned char>(key[i]);
    unsigned char b = static_cast<unsigned char>(stored[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
    if (a != b) return a < b ? -1 : 1;
  }
  // With equal beginnings the shorter one comes first: "mi" sorts before "mis".
  if (key.size() == stored.size()) return 0;
  return key.size() < stored.size() ? -1 : 1;
}

// The entry the index names, nullptr for a blank slot or one that was never loaded.
const unsigned char* entryFor(const Dictionary& dictionary, std::string_view key) {
  bool found = false;
  int16_t number = findKey(dictionary.index, key, found);
  // Entry numbers count from 1. A number past the slots loaded is treated as a miss, which keeps
  // the access to `records` below in range.
  if (!found || number < 1 || number > dictionary.data.slotCount) return nullptr;
  const DictionaryLayout& layout = *dictionary.layout;
  size_t slot = static_cast<size_t>(number - 1);
  // The quotient picks the record and the remainder the place in it: with 4 entries per record,
  // entry 10 is slot 9, in record 2 at place 1.
  const unsigned char* entry = dictionary.data.records[slot / layout.entriesPerRecord] +
                               slot % layout.entriesPerRecord * layout.entrySize;
  return isBlankSlot(entry) ? nullptr : entry;
}

// The entry number stored after an index entry's key field.
int16_t entryNumberAt(const unsigned char* entry) {
  // The key field takes one byte more than the key's capacity, and the number follows directly.
  return GetInt16(entry + 1 + kIndexKeyCapacity);
}

// Overwrites from the front and never changes the width of `code`, so blanks past the entry's code
// stay: 9 characters copied into 13 leave 4 blanks at the end.
void copyCode(std::string& code, std::string_view entryCode) {
  for (size_t i = 0; i < entryCode.size() && i < code.size(); ++i) code[i] = entryCode[i];
}

// The lookup of the two dictionaries without labels: the code comes back `codeLength` wide.
void lookupPredicate(const Dictionary& dictionary, std::string_view key, size_t codeLength,
                     std::string& translation, std::string& code, bool& found) {
  // Blanked before the search, so a miss returns blanks and nothing from an earlier lookup stays
  // in `code`.
  code.assign(codeLength, ' ');
  const unsigned char* entry = entryFor(dictionary, key);
  found = entry != nullptr;
  if (!found) {
    translation = kNotFound;
    return;
  }
  DataEntry data = getDataEntry(*dictionary.layout, entry);
  translation = TrimRight(data.translation);
  copyCode(code, data.code);
}

}  // namespace

// Keeps a pointer to the layout, not a copy, so the layout must outlive the dictionary.
Dictionary::Dictionary(const DictionaryLayout& layoutOf, const std::string& directory)
    : layout(&layoutOf) {
  std::string prefix = directory;
  // An empty directory adds no slash, since "/" in front of the names would lead to the root
  // directory.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  indexName = prefix + std::string(layoutOf.indexName);
  dataName = prefix + std::string(layoutOf.dataName);
}

void resetIndex(DictionaryIndex& index, int capacity) {
  index.count = 0;
  index.entries.clear();
  // Reserves room for the full capacity at once, so the vector need not grow while records are
  // added.
  index.entries.reserve(static_cast<size_t>(capacity));
}

void resetData(DictionaryData& data) {
  data.slotCount = 0;
  data.records.clear();
}

// Stores pointers into `record` and copies nothing, so the record's bytes must stay in place as
// long as the index is used.
bool addIndexRecord(DictionaryIndex& index, int capacity, const unsigned char* record) {
  for (size_t slot = 0; slot < kIndexEntriesPerRecord; ++slot) {
    const unsigned char* entry = record + slot * kIndexEntrySize;
    if (entryNumberAt(entry) <= 0) continue;  // an empty placeholder
    // Tested after the placeholders are skipped, so a full index still accepts a record that holds
    // nothing else. On a refusal the entries already taken from this record stay.
    if (index.count >= capacity) return false;
    index.entries.push_back(entry);
    ++index.count;
  }
  return true;
}

bool addDataRecord(DictionaryData& data, const DictionaryLayout& layout,
                   const unsigned char* record) {
  // Takes a whole record or none of it. Blank slots count too, unlike the index's placeholders,
  // because an entry number is a position among all slots.
  if (data.slotCount + static_cast<int>(layout.entriesPerRecord) > layout.dataCapacity) {
    return false;
  }
  data.records.push_back(record);
  data.slotCount = static_cast<int16_t>(data.slotCount + layout.entriesPerRecord);
  return true;
}

// Empty input gives a good status with nothing added. With 512-byte records, 1300 bytes give two
// calls of `add` and then the file error for the 276 left over.
LoadStatus addRecords(std::string_view bytes, const std::string& fileName, int capacity,
                      const std::function<bool(const unsigned char*)>& add) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t at = 0; at < bytes.size(); at += kDictionaryRecordSize) {
    // A file whose length is not a whole number of records ends in a short record, whose read
    // passes the end.
    if (bytes.size() - at < kDictionaryRecordSize) {
      // Set before fileErrorStatus, which takes no argument that could tell it what went wrong.
      SetIOResult(kReadPastEnd);
      return fileErrorStatus();
    }
    if (!add(data + at)) return overCapacityStatus(fileName, capacity);
  }
  return {};
}

LoadStatus loadData(Dictionary& dictionary) {
  const DictionaryLayout& layout = *dictionary.layout;
  // Emptied before the file is opened, so a failed open leaves no slots rather than those of an
  // earlier load.
  resetData(dictionary.data);
  if (!dictionary.dataFile.open(dictionary.dataName)) return fileErrorStatus();
  // The records added point into the bytes of `dataFile`, so the file has to stay mapped while
  // lookups are made.
  return addRecords(
      dictionary.dataFile.bytes(), dictionary.dataName, layout.dataCapacity,
      [&](const unsigned char* record) { return addDataRecord(dictionary.data, layout, record); });
}

// Follows the same steps as loadData, but the capacity counts keys, so placeholders in the file do
// not use it up.
LoadStatus loadIndex(Dictionary& dictionary) {
  int capacity = dictionary.layout->indexCapacity;
  resetIndex(dictionary.index, capacity);
  if (!dictionary.indexFile.open(dictionary.indexName)) return fileErrorStatus();
  return addRecords(dictionary.indexFile.bytes(), dictionary.indexName, capacity,
                    [&](const unsigned char* record) {
                      return addIndexRecord(dictionary.index, capacity, record);
                    });
}

std::string_view indexKey(const DictionaryIndex& index, int i) {
  return StringAt(index.entries[static_cast<size_t>(i)], kIndexKeyCapacity);
}

// The search relies on the index file being sorted by upper-cased bytes, as compareUpper orders
// them: addIndexRecord keeps file order and does not sort.
int findKey(const DictionaryIndex& index, std::string_view key) {
  if (key.size() > kIndexKeyCapacity) return 0;
  // probeSorted works with positions from 1, which leaves 0 for "absent", while indexKey counts
  // from 0; hence the `i - 1`.
  return probeSorted(index.count, [&](int i) { return compareUpper(key, indexKey(index, i - 1)); });
}

// A return of 0 comes with found = false; the loader drops numbers of 0 or less, so a key that is
// present gives a positive one.
int16_t findKey(const DictionaryIndex& index, std::string_view key, bool& found) {
  int position = findKey(index, key);
  found = position > 0;
  return found ? entryNumberAt(index.entries[static_cast<size_t>(position - 1)]) : 0;
}

// Does the same as lookupPredicate but also fills the label, which on a miss is the name of the
// word class, so `found` is what tells a miss from a hit.
void lookupCmavo(const Dictionary& cmavo, std::string_view word, std::string& translation,
                 std::string& label, std::string& code, bool& found) {
  code.assign(kCmavoCodeLength, ' ');
  const unsigned char* entry = entryFor(cmavo, word);
  found = entry != nullptr;
  if (!found) {
    translation = kNotFound;
    label = wordClassName(WordClass::kCmavo);
    return;
  }
  // The entry is read in place; the trimmed translation, label and code end up in the caller's own
  // strings.
  DataEntry data = getDataEntry(*cmavo.layout, entry);
  translation = TrimRight(data.translation);
  label = TrimRight(data.label);
  copyCode(code, data.code);
}

void lookupGismu(const Dictionary& gismu, std::string_view word, std::string& translation,
                 std::string& code, bool& found) {
  // Asks for the translator's full code width, wider than the code an entry holds, so the end of
  // `code` is blanks even on a hit.
  lookupPredicate(gismu, word, kWordCodeCapacity, translation, code, found);
}

void lookupMahogri(const Dictionary& mahogri, std::string_view key, std::string& translation,
                   std::string& code, bool& found) {
  // Differs from lookupGismu only in the dictionary searched and the narrower code.
  lookupPredicate(mahogri, key, kMahogriCodeLength, translation, code, found);
}

}  // namespace vin
