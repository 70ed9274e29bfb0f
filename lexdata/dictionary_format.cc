// Reading and writing the fields of dictionary records at their byte offsets.
#include "lexdata/dictionary_format.h"

#include <cstring>

#include "common/binary_field.h"

namespace vin {
namespace {

// Byte offsets of the fields inside one data entry.
struct EntryOffsets {
  size_t headword, headwordCapacity;
  size_t label, labelCapacity;  // labelCapacity 0: no label field
  size_t translation;
  size_t places;  // 0: no places field
  size_t code, codeLength;
};

// A string field takes its capacity plus a length byte, a code only its length. For cmavo that
// gives headword 0-4, label 5-13, translation 14-34 and code 35-38, 39 bytes in all, which must
// agree with entrySize in the layout. Gismu and Mahogri entries come to 46 in the same way.
EntryOffsets offsetsOf(DictionaryKind kind) {
  switch (kind) {
    case DictionaryKind::kCmavo:
      return {0, kCmavoHeadwordCapacity, 5, kCmavoLabelCapacity, 14, 0, 35, kCmavoCodeLength};
    case DictionaryKind::kGismu:
      return {0, kGismuHeadwordCapacity, 0, 0, 6, 27, 37, kGismuCodeLength};
    case DictionaryKind::kMahogri:
      break;
  }
  return {0, kMahogriHeadwordCapacity, 0, 0, 21, 0, 42, kMahogriCodeLength};
}

// Gives exactly length characters: "mx" at length 4 becomes "mx  ", and longer text loses its end.
std::string padded(std::string_view text, size_t length) {
  std::string result(CutText(text, length));
  result.resize(length, ' ');
  return result;
}

}  // namespace

IndexEntry getIndexEntry(const unsigned char* record, size_t slot) {
  const unsigned char* at = record + slot * kIndexEntrySize;
  // The number follows the length byte and the 20 key bytes, at offset 21, which makes 23 bytes
  // per entry.
  return {GetString(at, kIndexKeyCapacity), GetInt16(at + 1 + kIndexKeyCapacity)};
}

void putIndexEntry(unsigned char* record, size_t slot, const IndexEntry& entry) {
  unsigned char* at = record + slot * kIndexEntrySize;
  PutString(at, kIndexKeyCapacity, entry.key);
  PutInt16(at + 1 + kIndexKeyCapacity, entry.entryNumber);
}

// Byte 0 is the headword's length, so byte 1 is its first character. A slot of zeros counts as
// blank.
bool isBlankSlot(const unsigned char* entry) { return entry[1] <= 32; }

DataEntry getDataEntry(const DictionaryLayout& layout, const unsigned char* entry) {
  EntryOffsets o = offsetsOf(layout.kind);
  DataEntry data;
  data.headword = GetString(entry + o.headword, o.headwordCapacity);
  if (o.labelCapacity > 0) data.label = GetString(entry + o.label, o.labelCapacity);
  data.translation = GetString(entry + o.translation, kEntryTranslationCapacity);
  // Without a places field the array keeps its initial zeros.
  if (o.places > 0) {
    for (size_t i = 0; i < kGismuPlaceCount; ++i)
      data.places[i] = GetInt16(entry + o.places + 2 * i);
  }
  // The code has no length byte; its padding blanks are kept for the caller to trim.
  data.code.assign(reinterpret_cast<const char*>(entry + o.code), o.codeLength);
  return data;
}

void putDataEntry(const DictionaryLayout& layout, unsigned char* entry, const DataEntry& data) {
  EntryOffsets o = offsetsOf(layout.kind);
  // Needs entrySize writable bytes at entry, and wipes whatever the slot held before.
  std::memset(entry, 0, layout.entrySize);
  PutString(entry + o.headword, o.headwordCapacity, data.headword);
  if (o.labelCapacity > 0) PutString(entry + o.label, o.labelCapacity, data.label);
  PutString(entry + o.translation, kEntryTranslationCapacity, data.translation);
  if (o.places > 0) {
    for (size_t i = 0; i < kGismuPlaceCount; ++i)
      PutInt16(entry + o.places + 2 * i, data.places[i]);
  }
  std::string code = padded(data.code, o.codeLength);
  // padded has made the code exactly codeLength long, so the copy stays inside the string.
  std::memcpy(entry + o.code, code.data(), o.codeLength);
}

FormRecordEntry getFormEntry(const unsigned char* record, size_t slot) {
  const unsigned char* at = record + slot * kFormEntrySize;
  return {GetString(at, kFormCapacity), GetString(at + 1 + kFormCapacity, kRootCapacity)};
}

void putFormEntry(unsigned char* record, size_t slot, const FormRecordEntry& entry) {
  unsigned char* at = record + slot * kFormEntrySize;
  PutString(at, kFormCapacity, entry.form);
  PutString(at + 1 + kFormCapacity, kRootCapacity, entry.root);
}

}  // namespace vin
