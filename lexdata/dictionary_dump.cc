// Reading the translator's files back into readable lists. A dictionary's data file dumps as
// its source list, the index beside it giving each entry its words, so that compiling a list
// and dumping it gives the list again.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "common/io_result.h"
#include "common/text.h"
#include "lexdata/dictionary_compiler.h"
#include "lexdata/dictionary_format.h"

namespace vin {
namespace {

// Turns one translator file into lines of tab-separated fields. dumpFile matches the upper-cased
// base name against the known file names and passes the path to the routine for that format, which
// reads the whole file into memory before decoding it. The binary formats must hold whole 512-byte
// records, while the text tables are split at line feeds. Output is appended to the caller's
// listing, and a failure returns false with its text in message. writeListing then sends a
// finished listing to a stream.
enum class DumpKind { kIndex, kData, kForms, kTable };

bool readWhole(const std::string& path, std::string& bytes, std::string& message) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message =
        "cannot read " + path + ": " + std::string(ErrorMessage(CodeFromErrno(errno, path, false)));
    return false;
  }
  std::ostringstream text;
  // An empty file inserts no characters, which sets the failbit on text, but str() still gives an
  // empty string, so such a file reads as zero bytes and succeeds.
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

bool wholeRecords(const std::string& path, const std::string& bytes, std::string& message) {
  // Zero bytes pass as well and dump as an empty listing; 1024 bytes pass as two records, 600
  // fail.
  if (bytes.size() % kDictionaryRecordSize == 0) return true;
  message = path + ": " + std::to_string(bytes.size()) +
            " bytes is not a whole number of 512-byte records";
  return false;
}

// There is no range check here: callers keep record below bytes.size() / 512, and the pointer
// holds only while bytes is unchanged.
const unsigned char* recordAt(const std::string& bytes, size_t record) {
  return reinterpret_cast<const unsigned char*>(bytes.data()) + record * kDictionaryRecordSize;
}

// Keeps file order, which dumpData relies on when it lists the keys of one entry.
std::vector<IndexEntry> indexEntries(const std::string& bytes) {
  std::vector<IndexEntry> entries;
  for (size_t r = 0; r < bytes.size() / kDictionaryRecordSize; ++r) {
    for (size_t slot = 0; slot < kIndexEntriesPerRecord; ++slot) {
      IndexEntry entry = getIndexEntry(recordAt(bytes, r), slot);
      if (entry.entryNumber > 0) entries.push_back(entry);
    }
  }
  return entries;
}

std::string placesText(const std::array<int16_t, kGismuPlaceCount>& places) {
  std::string text;
  for (int16_t place : places) {
    if (!text.empty()) text += ' ';
    text += std::to_string(place);
  }
  return text;
}

bool dumpData(const DictionaryLayout& layout, const std::string& path, std::string& listing,
              std::string& message) {
  std::string bytes;
  if (!readWhole(path, bytes, message) || !wholeRecords(path, bytes, message)) return false;
  // The keys naming each entry, in index order; without an index the headwords stand in.
  std::map<int, std::vector<std::string>> keysOf;
  // Swaps the file name at the end of the path, so "d/VINGISMU.DAT" becomes "d/VINGISMU.NDX". The
  // cut is right because dumpFile has already matched the base name to dataName.
  std::string indexPath =
      path.substr(0, path.size() - layout.dataName.size()) + std::string(layout.indexName);
  std::string indexBytes;
  std::string ignored;
  // The index is optional, so a failure to read it goes into ignored and the dump carries on with
  // an empty map.
  if (readWhole(indexPath, indexBytes, ignored) && wholeRecords(indexPath, indexBytes, ignored)) {
    for (const IndexEntry& entry : indexEntries(indexBytes)) {
      keysOf[entry.entryNumber].push_back(entry.key);
    }
  }
  int number = 0;
  for (size_t r = 0; r < bytes.size() / kDictionaryRecordSize; ++r) {
    for (size_t slot = 0; slot < layout.entriesPerRecord; ++slot) {
      // Blank slots are counted too, because index entries name slots by position: with slot 5
      // blank, the next entry is still 6.
      ++number;
      const unsigned char* at = recordAt(bytes, r) + slot * layout.entrySize;
      if (isBlankSlot(at)) continue;
      DataEntry data = getDataEntry(layout, at);
      // This is a copy, so the erase below leaves the map alone; a number without keys gives an
      // empty list.
      std::vector<std::string> keys = keysOf[number];
      // The entry's own word is the key its headword was cut from.
      auto own = std::find_if(keys.begin(), keys.end(), [&](const std::string& key) {
        // A headword field can be shorter than its word. A cmavo key "bai'a" has the headword
        // "bai'", and matching on the cut key brings the full word back. The first match in index
        // order wins.
        return CutText(key, data.headword.size()) == data.headword;
      });
      std::string word = data.headword;
      if (own != keys.end()) {
        word = *own;
        keys.erase(own);
      }
      // Codes are stored padded with blanks, so "m   " is listed as "m".
      std::string code = TrimRight(data.code);
      switch (layout.kind) {
        case DictionaryKind::kCmavo:
          listing += word + "\t" + data.label + "\t" + data.translation + "\t" + code + "\n";
          break;
        case DictionaryKind::kGismu: {
          listing += word + "\t" + data.translation + "\t" + placesText(data.places) + "\t" + code;
          std::string extra;
          // The word's own key is gone from keys by now, leaving the further ones, joined by
          // blanks in a last column that is left out when there are none.
          for (const std::string& key : keys) extra += (extra.empty() ? "" : " ") + key;
          if (!extra.empty()) listing += "\t" + extra;
          listing += "\n";
          break;
        }
        case DictionaryKind::kMahogri:
          listing += word + "\t" + data.translation + "\t" + code + "\n";
          break;
      }
    }
  }
  return true;
}

bool dumpIndex(const std::string& path, std::string& listing, std::string& message) {
  std::string bytes;
  if (!readWhole(path, bytes, message) || !wholeRecords(path, bytes, message)) return false;
  for (const IndexEntry& entry : indexEntries(bytes)) {
    listing += entry.key + "\t" + std::to_string(entry.entryNumber) + "\n";
  }
  return true;
}

bool dumpForms(const std::string& path, std::string& listing, std::string& message) {
  std::string bytes;
  if (!readWhole(path, bytes, message) || !wholeRecords(path, bytes, message)) return false;
  for (size_t r = 0; r < bytes.size() / kDictionaryRecordSize; ++r) {
    for (size_t slot = 0; slot < kFormEntriesPerRecord; ++slot) {
      FormRecordEntry entry = getFormEntry(recordAt(bytes, r), slot);
      if (!entry.form.empty()) listing += entry.form + "\t" + entry.root + "\n";
    }
  }
  return true;
}

// Every line after the first that holds a tab is an entry; the value ends at its ";".
bool dumpTable(const std::string& path, std::string& listing, std::string& message) {
  std::string bytes;
  if (!readWhole(path, bytes, message)) return false;
  // start stays on the line feed before the next line, which is how the first line gets skipped; a
  // file without a line feed lists nothing.
  size_t start = bytes.find('\n');
  while (start != std::string::npos && start + 1 < bytes.size()) {
    size_t end = bytes.find('\n', start + 1);
    std::string line = bytes.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    start = end;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    size_t semicolon = line.find(';', tab);
    // With a semicolon the value ends before it, and a carriage return at the line's end drops out
    // with the rest; without one it must be removed here.
    if (semicolon == std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    std::string value = line.substr(
        tab + 1, semicolon == std::string::npos ? std::string::npos : semicolon - tab - 1);
    listing += line.substr(0, tab) + "\t" + value + "\n";
  }
  return true;
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return UpperCase(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

bool dumpFile(const std::string& path, std::string& listing, std::string& message) {
  std::string name = baseName(path);
  for (const DictionaryLayout* layout : {&kCmavoLayout, &kGismuLayout, &kMahogriLayout}) {
    if (name == layout->dataName) return dumpData(*layout, path, listing, message);
    if (name == layout->indexName) return dumpIndex(path, listing, message);
  }
  if (name == kCombiningFormFileName) return dumpForms(path, listing, message);
  if (name == "PREP.TXT" || name == "SEBRIVLA.TXT") return dumpTable(path, listing, message);
  message = "cannot tell the format of " + path +
            " from its name (VINCMAVO, VINGISMU or MAHOGRI .NDX/.DAT, VINRAFSI.NDX, PREP.TXT, "
            "SEBRIVLA.TXT)";
  return false;
}

bool writeListing(std::FILE* out, const std::string& listing, std::string& message) {
  // Cleared so that a failure below cannot report a value left by an earlier call. If errno is
  // still 0 after a failure, a full disk is reported instead.
  errno = 0;
  bool ok = std::fwrite(listing.data(), 1, listing.size(), out) == listing.size();
  // The flush stands first in the condition so that it runs even after a short write; buffered
  // output may fail only at this point.
  ok = std::fflush(out) == 0 && ok;
  if (ok) return true;
  int code = CodeFromErrno(errno != 0 ? errno : ENOSPC, "", true);
  message = "cannot write the dump: File error " + std::to_string(code) + ". " +
            std::string(ErrorMessage(code));
  return false;
}

}  // namespace vin
