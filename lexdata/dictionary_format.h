// The byte layouts of the dictionary files, shared by the translator that reads them and the
// dictionary compiler that writes them. Every file is a sequence of 512-byte records; strings
// are length-prefixed fields (capacity N takes N + 1 bytes), integers 16-bit little-endian.
// Getters clamp a length byte larger than its field, so no layout can be read past its record.
#ifndef VIN_LEXDATA_DICTIONARY_FORMAT_H_
#define VIN_LEXDATA_DICTIONARY_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vin {

inline constexpr size_t kDictionaryRecordSize = 512;

// Index files (.NDX): 22 entries of 23 bytes per record, bytes 506-511 unused.
inline constexpr size_t kIndexKeyCapacity = 20;
inline constexpr size_t kIndexEntrySize = 23;
inline constexpr size_t kIndexEntriesPerRecord = 22;

struct IndexEntry {
  std::string key;          // at most kIndexKeyCapacity characters
  int16_t entryNumber = 0;  // 1-based data entry; 0 or below marks an empty placeholder
};

IndexEntry getIndexEntry(const unsigned char* record, size_t slot);
void putIndexEntry(unsigned char* record, size_t slot, const IndexEntry& entry);

// Data files (.DAT): k entries of s bytes per record. Entry n lies in record (n - 1) / k.
enum class DictionaryKind { kCmavo, kGismu, kMahogri };

struct DictionaryLayout {
  DictionaryKind kind;
  std::string_view indexName;  // the fixed file names in the current directory
  std::string_view dataName;
  int indexCapacity;        // keys that can be loaded, placeholders excluded
  int dataCapacity;         // slots, whole records only (blank slots count)
  size_t entrySize;         // s
  size_t entriesPerRecord;  // k
};

inline constexpr int kCmavoIndexCapacity = 650;
inline constexpr int kGismuIndexCapacity = 2000;
inline constexpr int kMahogriIndexCapacity = 600;
// 50, 127 and 54 whole records of 13, 11 and 11 entries.
inline constexpr int kCmavoDataCapacity = 650;
inline constexpr int kGismuDataCapacity = 1397;
inline constexpr int kMahogriDataCapacity = 594;

inline constexpr DictionaryLayout kCmavoLayout{DictionaryKind::kCmavo,
                                               "VINCMAVO.NDX",
                                               "VINCMAVO.DAT",
                                               kCmavoIndexCapacity,
                                               kCmavoDataCapacity,
                                               39,
                                               13};
inline constexpr DictionaryLayout kGismuLayout{DictionaryKind::kGismu,
                                               "VINGISMU.NDX",
                                               "VINGISMU.DAT",
                                               kGismuIndexCapacity,
                                               kGismuDataCapacity,
                                               46,
                                               11};
inline constexpr DictionaryLayout kMahogriLayout{DictionaryKind::kMahogri,
                                                 "MAHOGRI.NDX",
                                                 "MAHOGRI.DAT",
                                                 kMahogriIndexCapacity,
                                                 kMahogriDataCapacity,
                                                 46,
                                                 11};
static_assert(kCmavoDataCapacity % 13 == 0 && kGismuDataCapacity % 11 == 0 &&
              kMahogriDataCapacity % 11 == 0);

inline constexpr size_t kMaxEntrySize = 46;

// Field capacities of the data entries.
inline constexpr size_t kCmavoHeadwordCapacity = 4;
inline constexpr size_t kCmavoLabelCapacity = 8;
inline constexpr size_t kGismuHeadwordCapacity = 5;
inline constexpr size_t kMahogriHeadwordCapacity = 20;
inline constexpr size_t kEntryTranslationCapacity = 20;
inline constexpr size_t kCmavoCodeLength = 4;
inline constexpr size_t kGismuCodeLength = 9;
inline constexpr size_t kMahogriCodeLength = 4;
inline constexpr size_t kGismuPlaceCount = 5;

// One data entry of any of the three dictionaries, in the fields its layout has (label only for
// cmavo, places only for gismu). Codes are exactly their length, padded with blanks.
struct DataEntry {
  std::string headword;
  std::string label;
  std::string translation;
  std::array<int16_t, kGismuPlaceCount> places{};
  std::string code;
};

// A slot whose first headword character is a blank or a control character holds no data.
bool isBlankSlot(const unsigned char* entry);
DataEntry getDataEntry(const DictionaryLayout& layout, const unsigned char* entry);
// Fields are cut to their capacities; a code is padded or cut to its length.
void putDataEntry(const DictionaryLayout& layout, unsigned char* entry, const DataEntry& data);

// The combining-form file "VINRAFSI.NDX": 42 entries of 12 bytes per record, bytes 504-511
// unused. A form of length 0 is an empty placeholder.
inline constexpr std::string_view kCombiningFormFileName = "VINRAFSI.NDX";
inline constexpr size_t kFormCapacity = 5;
inline constexpr size_t kRootCapacity = 5;
inline constexpr size_t kFormEntrySize = 12;
inline constexpr size_t kFormEntriesPerRecord = 42;
inline constexpr int kCombiningFormCapacity = 4300;

struct FormRecordEntry {
  std::string form;  // at most kFormCapacity characters; empty for a placeholder
  std::string root;
};

FormRecordEntry getFormEntry(const unsigned char* record, size_t slot);
void putFormEntry(unsigned char* record, size_t slot, const FormRecordEntry& entry);

}  // namespace vin

#endif  // VIN_LEXDATA_DICTIONARY_FORMAT_H_
