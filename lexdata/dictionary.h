// The three indexed dictionaries of the translator: structure words (cmavo), root predicates
// (gismu) and the MAHOGRI compounds of consecutive structure words. Each is an index file that
// maps a key to an entry number and a data file of fixed-size entries, both mapped at start-up
// and looked up where they lie: a lookup is a binary search of the index keys in their records
// and a copy out of the one entry it names, so a run touches only the pages its words reach.
#ifndef VIN_LEXDATA_DICTIONARY_H_
#define VIN_LEXDATA_DICTIONARY_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "lexdata/dictionary_format.h"
#include "lexdata/load_status.h"
#include "lexdata/mapped_file.h"

namespace vin {

inline constexpr std::string_view kNotFound = "*Not-Found*";
// The code field a looked-up word carries through the translator: a gismu code comes back this
// wide, its 9 characters followed by blanks.
inline constexpr size_t kWordCodeCapacity = 13;

// The records of both kinds are the caller's: the dictionary's own mapped files, or the bytes a
// test or fuzz target hands to the record steps, which must outlive the lookups.
struct DictionaryIndex {
  int16_t count = 0;  // keys loaded
  // Where each key's entry lies in its record, in file order, empty placeholders left out.
  std::vector<const unsigned char*> entries;
};

struct DictionaryData {
  int16_t slotCount = 0;  // slots read, blank ones included
  // Record r holds slots r * k + 1 to (r + 1) * k (1-based), k the layout's entries per record.
  std::vector<const unsigned char*> records;
};

// One dictionary: its layout, the names of its two files and what was loaded from them.
// The names default to the layout's fixed names in the current directory; `directory`, when
// not empty, is put in front of them (tests and tools use it).
struct Dictionary {
  explicit Dictionary(const DictionaryLayout& layout, const std::string& directory = "");
  const DictionaryLayout* layout;
  std::string indexName;
  std::string dataName;
  DictionaryIndex index;
  DictionaryData data;
  MappedFile indexFile;
  MappedFile dataFile;
};

// Start-up operations: each maps its file and notes where its records lie. A missing or damaged
// file (a short last record reads past the end, code 100) gives a file error; a file holding more
// entries than the capacity gives the over-capacity status, naming the file. The records before the
// failing one stay loaded.
LoadStatus loadData(Dictionary& dictionary);
LoadStatus loadIndex(Dictionary& dictionary);

// The record steps of the loaders, for callers that have the bytes already (the fuzz targets).
// Each returns false, leaving what was loaded so far, when the record would pass the capacity.
bool addIndexRecord(DictionaryIndex& index, int capacity, const unsigned char* record);
bool addDataRecord(DictionaryData& data, const DictionaryLayout& layout,
                   const unsigned char* record);
void resetIndex(DictionaryIndex& index, int capacity);
void resetData(DictionaryData& data);

// The i-th key loaded (from 0), as its record holds it.
std::string_view indexKey(const DictionaryIndex& index, int i);

// The 1-based position in the index of the key (letter case ignored), 0 when absent. Probes
// the last key first, then bisects; a key longer than a key field is never found.
int findKey(const DictionaryIndex& index, std::string_view key);
// The entry number stored with the key, found = false when the key is absent.
int16_t findKey(const DictionaryIndex& index, std::string_view key, bool& found);

// A miss sets translation to "*Not-Found*" (and the cmavo label to "CMAVO"). The code becomes
// 4 blanks (cmavo, MAHOGRI) or 13 blanks (gismu) before a hit copies the entry's code over its
// first 4 or 9 characters. An index entry naming a blank slot or a slot past those loaded is a
// miss.
void lookupCmavo(const Dictionary& cmavo, std::string_view word, std::string& translation,
                 std::string& label, std::string& code, bool& found);
void lookupGismu(const Dictionary& gismu, std::string_view word, std::string& translation,
                 std::string& code, bool& found);
void lookupMahogri(const Dictionary& mahogri, std::string_view key, std::string& translation,
                   std::string& code, bool& found);

// Calls `add` for every 512-byte record of `bytes` in order: the over-capacity status when it
// refuses one, a file error (code 100) for a short last record.
LoadStatus addRecords(std::string_view bytes, const std::string& fileName, int capacity,
                      const std::function<bool(const unsigned char*)>& add);

}  // namespace vin

#endif  // VIN_LEXDATA_DICTIONARY_H_
