// Compiling source lists into the translator's dictionary files. A list is checked whole
// before anything is written, so a refused list leaves the output directory as it was.
#include "lexdata/dictionary_compiler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "common/file_create.h"
#include "common/io_result.h"
#include "common/text.h"
#include "lexdata/dictionary_format.h"
#include "lexdata/sorted_table.h"
#include "lexdata/source_list.h"

namespace vin {
namespace {

// Builds the full bytes of each output file in memory, then puts them on disk. compileListFile
// loads the text and passes it to compileList, which picks a builder by list kind. The builder
// checks entries in list order, gathers a KeyRef for each key, and calls sortKeys before it lays
// out any bytes as OutputFile values. A false return means message holds the first refusal met,
// with the list name and line. writeFiles runs only after a builder has returned true.
struct OutputFile {
  std::string name;
  std::string bytes;
};

// A key on its way into a sorted file. The indexed dictionaries fill entry and leave item at 0.
// The form and table builders do the reverse, because their second column waits in a separate
// vector that the sort doesn't move.
struct KeyRef {
  std::string key;
  std::string order;  // what the search compares: the key upper-cased, or as written
  int16_t entry = 0;  // the data entry an index key names
  int line = 0;
  size_t item = 0;  // the list entry the key came from, 0-based
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string tooLong(std::string_view what, std::string_view value, size_t capacity) {
  return std::string(what) + " " + quoted(value) + " is longer than its field of " +
         std::to_string(capacity) + " characters";
}

// The refusal of an entry, or empty when it passes.
using Rule = std::string;

// Lengths are counted in bytes. The first byte is compared unsigned, so a letter coded above 127
// passes while 0 to 32 are refused. Only the first byte is looked at: a blank further on is
// accepted, as in the table key "se klama". The empty test must stay first because key[0] is read
// next.
Rule checkKey(std::string_view what, std::string_view key, size_t capacity) {
  if (key.empty()) return "empty " + std::string(what);
  if (static_cast<unsigned char>(key[0]) <= 32) {
    return std::string(what) + " " + quoted(key) + " begins with a blank or control character";
  }
  if (key.size() > capacity) return tooLong(what, key, capacity);
  return {};
}

// An empty value passes, and so does one that fills its field exactly.
Rule checkLength(std::string_view what, std::string_view value, size_t capacity) {
  return value.size() > capacity ? tooLong(what, value, capacity) : Rule();
}

// Both bounds are inclusive. When they are equal the message gives one number, otherwise a range
// such as "3 to 4".
Rule checkFieldCount(const ListEntry& entry, size_t least, size_t most, std::string_view names) {
  size_t n = entry.fields.size();
  if (n >= least && n <= most) return {};
  std::string expected =
      least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
  return "expected " + expected + " fields separated by tabs (" + std::string(names) + "), found " +
         std::to_string(n);
}

// A missing trailing field reads as empty, which is how optional columns work. buildDictionary
// also copies fields after a rule has failed, so this bounds check keeps a short entry from being
// read past its end.
std::string field(const ListEntry& entry, size_t i) {
  return i < entry.fields.size() ? entry.fields[i] : std::string();
}

// Succeeds only on exactly five whole numbers that fit 16 bits. On failure places may already be
// partly filled, so the caller has to drop the entry.
bool parsePlaces(std::string_view text, std::array<int16_t, kGismuPlaceCount>& places) {
  std::istringstream in{std::string(text)};
  std::string word;
  size_t n = 0;
  while (in >> word) {
    // Tested before the store, so a sixth word is refused instead of being written past the array.
    if (n == kGismuPlaceCount) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so a value left from earlier
    // would refuse a good number.
    errno = 0;
    long value = std::strtol(word.c_str(), &end, 10);
    // Stopping before the end of the word means trailing text, as in "3x", or no digits at all. A
    // value such as 40000 fits a long but not the 16-bit field, hence the range test.
    if (errno != 0 || *end != '\0' || value < INT16_MIN || value > INT16_MAX) return false;
    places[n++] = static_cast<int16_t>(value);
  }
  return n == kGismuPlaceCount;
}

// Runs of blanks yield no empty words, and an empty text yields none, so a gismu entry without a
// fifth field adds no further keys.
std::vector<std::string> splitBlanks(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Sorts the keys as the search needs them and refuses two keys that compare equal.
bool sortKeys(std::vector<KeyRef>& keys, std::string_view listName, std::string& message) {
  // Ties go to the lower line. The sort is stable, so two equal keys from one line keep the order
  // in which that line gave them. Equal keys end up side by side, which lets the loop below
  // compare neighbours only.
  std::stable_sort(keys.begin(), keys.end(), [](const KeyRef& a, const KeyRef& b) {
    if (int c = CompareText(a.order, b.order); c != 0) return c < 0;
    return a.line < b.line;
  });
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].order == keys[i - 1].order) {
      const KeyRef& first = keys[i - 1].line <= keys[i].line ? keys[i - 1] : keys[i];
      const KeyRef& again = keys[i - 1].line <= keys[i].line ? keys[i] : keys[i - 1];
      std::string rule = "duplicate key " + quoted(again.key) + ": the key " + quoted(first.key) +
                         " of line " + std::to_string(first.line) + " is the same";
      // Added only when the spellings differ, to explain why two keys that look unlike each other
      // clash.
      if (again.key != first.key) rule += " in capitals";
      message = entryMessage(listName, again.line, rule);
      return false;
    }
  }
  return true;
}

std::string indexBytes(const std::vector<KeyRef>& keys) {
  // Rounds up to whole records: one key more than a record holds takes a second record, and no
  // keys give no bytes. The zero fill leaves the unused slots of the last record blank.
  size_t records = (keys.size() + kIndexEntriesPerRecord - 1) / kIndexEntriesPerRecord;
  std::string bytes(records * kDictionaryRecordSize, '\0');
  for (size_t i = 0; i < keys.size(); ++i) {
    // The quotient picks the record and the remainder the slot inside it, so an entry doesn't
    // straddle two records.
    auto* record = reinterpret_cast<unsigned char*>(bytes.data()) +
                   (i / kIndexEntriesPerRecord) * kDictionaryRecordSize;
    putIndexEntry(record, i % kIndexEntriesPerRecord, {keys[i].key, keys[i].entry});
  }
  return bytes;
}

// Keeps the entries in list order. They must not be sorted here, because the keys already hold
// their positions as entry numbers.
std::string dataBytes(const DictionaryLayout& layout, const std::vector<DataEntry>& entries) {
  size_t k = layout.entriesPerRecord;
  size_t records = (entries.size() + k - 1) / k;
  std::string bytes(records * kDictionaryRecordSize, '\0');
  for (size_t i = 0; i < entries.size(); ++i) {
    auto* record = reinterpret_cast<unsigned char*>(bytes.data()) + (i / k) * kDictionaryRecordSize;
    putDataEntry(layout, record + (i % k) * layout.entrySize, entries[i]);
  }
  return bytes;
}

std::string capacityRule(int capacity, std::string_view what, std::string_view fileName) {
  return "more than " + std::to_string(capacity) + " " + std::string(what) + ", the capacity of " +
         std::string(fileName);
}

// The three indexed dictionaries share everything but their fields.
bool buildDictionary(const DictionaryLayout& layout, const std::vector<ListEntry>& list,
                     std::string_view listName, std::vector<OutputFile>& files,
                     std::string& message) {
  std::vector<DataEntry> entries;
  std::vector<KeyRef> keys;
  for (const ListEntry& entry : list) {
    // Returns false so that a check can set the message and leave the function in one statement.
    auto refuse = [&](const Rule& rule) {
      message = entryMessage(listName, entry.line, rule);
      return false;
    };
    // Comes before the field checks, so the first entry past the capacity is refused for that
    // reason even if it is malformed as well.
    if (static_cast<int>(entries.size()) == layout.dataCapacity) {
      return refuse(capacityRule(layout.dataCapacity, "entries", layout.dataName));
    }
    DataEntry data;
    std::vector<std::string> entryKeys;
    Rule rule;
    switch (layout.kind) {
      case DictionaryKind::kCmavo:
        // Each check runs only while rule is still empty, so the first fault in this order is the
        // one reported. The copies into data run either way, and a faulty entry is dropped after
        // the switch.
        rule = checkFieldCount(entry, 3, 4, "word, label, translation, code");
        if (rule.empty()) rule = checkKey("key", field(entry, 0), kIndexKeyCapacity);
        if (rule.empty()) rule = checkLength("label", field(entry, 1), kCmavoLabelCapacity);
        if (rule.empty()) {
          rule = checkLength("translation", field(entry, 2), kEntryTranslationCapacity);
        }
        if (rule.empty()) rule = checkLength("code", field(entry, 3), kCmavoCodeLength);
        // A word too long for the headword field is cut, not refused. Its full spelling survives
        // as the key in the index.
        data.headword = CutText(field(entry, 0), kCmavoHeadwordCapacity);
        data.label = field(entry, 1);
        data.translation = field(entry, 2);
        data.code = field(entry, 3);
        entryKeys.push_back(field(entry, 0));
        break;
      case DictionaryKind::kGismu:
        rule = checkFieldCount(entry, 3, 5, "word, translation, places, code, further keys");
        if (rule.empty()) rule = checkKey("key", field(entry, 0), kIndexKeyCapacity);
        if (rule.empty()) {
          rule = checkLength("translation", field(entry, 1), kEntryTranslationCapacity);
        }
        if (rule.empty() && !parsePlaces(field(entry, 2), data.places)) {
          rule = "places " + quoted(field(entry, 2)) + " are not five integers separated by blanks";
        }
        if (rule.empty()) rule = checkLength("code", field(entry, 3), kGismuCodeLength);
        data.headword = CutText(field(entry, 0), kGismuHeadwordCapacity);
        data.translation = field(entry, 1);
        data.code = field(entry, 3);
        entryKeys.push_back(field(entry, 0));
        // Further keys go through the same check as the main key and will name the same data
        // entry.
        for (const std::string& extra : splitBlanks(field(entry, 4))) {
          if (rule.empty()) rule = checkKey("key", extra, kIndexKeyCapacity);
          entryKeys.push_back(extra);
        }
        break;
      case DictionaryKind::kMahogri:
        rule = checkFieldCount(entry, 2, 3, "key, translation, code");
        if (rule.empty()) rule = checkKey("key", field(entry, 0), kIndexKeyCapacity);
        if (rule.empty()) {
          rule = checkLength("translation", field(entry, 1), kEntryTranslationCapacity);
        }
        if (rule.empty()) rule = checkLength("code", field(entry, 2), kMahogriCodeLength);
        // Copied without the cut that the other two kinds apply.
        data.headword = field(entry, 0);
        data.translation = field(entry, 1);
        data.code = field(entry, 2);
        entryKeys.push_back(field(entry, 0));
        break;
    }
    if (!rule.empty()) return refuse(rule);
    // Must come before the keys are made: entries.size() then is this entry's number counted from
    // 1, so the keys of the first entry get 1.
    entries.push_back(data);
    for (const std::string& key : entryKeys) {
      // Tested for each key, since one gismu entry can bring several and the limit may be reached
      // in the middle of it.
      if (static_cast<int>(keys.size()) == layout.indexCapacity) {
        return refuse(capacityRule(layout.indexCapacity, "keys", layout.indexName));
      }
      keys.push_back({key, UpperCase(key), static_cast<int16_t>(entries.size()), entry.line, 0});
    }
  }
  // Duplicates are looked for only after all entries have passed, so a bad field on a late line is
  // reported before a repeated key on an early one.
  if (!sortKeys(keys, listName, message)) return false;
  files.push_back({std::string(layout.indexName), indexBytes(keys)});
  files.push_back({std::string(layout.dataName), dataBytes(layout, entries)});
  return true;
}

bool buildCombiningForms(const std::vector<ListEntry>& list, std::string_view listName,
                         std::vector<OutputFile>& files, std::string& message) {
  std::vector<KeyRef> forms;
  std::vector<std::string> roots;
  for (const ListEntry& entry : list) {
    Rule rule;
    if (static_cast<int>(forms.size()) == kCombiningFormCapacity) {
      rule = capacityRule(kCombiningFormCapacity, "forms", kCombiningFormFileName);
    }
    if (rule.empty()) rule = checkFieldCount(entry, 2, 2, "form, root word");
    if (rule.empty()) rule = checkKey("form", field(entry, 0), kFormCapacity);
    if (rule.empty()) rule = checkKey("root word", field(entry, 1), kRootCapacity);
    if (!rule.empty()) {
      message = entryMessage(listName, entry.line, rule);
      return false;
    }
    // Forms are ordered as written, so capitals count as different here. roots.size() is read
    // before the push below, which makes item the 0-based place of this entry's root.
    forms.push_back({field(entry, 0), field(entry, 0), 0, entry.line, roots.size()});
    roots.push_back(field(entry, 1));
  }
  if (!sortKeys(forms, listName, message)) return false;
  size_t records = (forms.size() + kFormEntriesPerRecord - 1) / kFormEntriesPerRecord;
  std::string bytes(records * kDictionaryRecordSize, '\0');
  for (size_t i = 0; i < forms.size(); ++i) {
    auto* record = reinterpret_cast<unsigned char*>(bytes.data()) +
                   (i / kFormEntriesPerRecord) * kDictionaryRecordSize;
    // After the sort i is only the slot. item leads back to the root that belongs to this form.
    putFormEntry(record, i % kFormEntriesPerRecord, {forms[i].key, roots[forms[i].item]});
  }
  files.push_back({std::string(kCombiningFormFileName), bytes});
  return true;
}

// The first line of a table is never found (every key needs a line feed before it), and the
// search starts with the last 255 bytes, so the line is padded to a whole window.
std::string tableHeader(std::string_view fileName) {
  std::string header = std::string(fileName) + " - sorted table: key, tab, value, \";\"";
  // Pads or cuts to exactly the window size. With 255 characters plus CR and LF the first entry
  // starts at offset 257.
  header.resize(static_cast<size_t>(kTableWindowSize), ' ');
  return header + "\r\n";
}

bool buildTable(std::string_view fileName, const std::vector<ListEntry>& list,
                std::string_view listName, std::vector<OutputFile>& files, std::string& message) {
  std::vector<KeyRef> keys;
  std::vector<std::string> values;
  for (const ListEntry& entry : list) {
    Rule rule = checkFieldCount(entry, 2, 2, "key, value");
    if (rule.empty()) rule = checkKey("key", field(entry, 0), kTableValueCapacity);
    std::string value = field(entry, 1);
    // Drops one closing ";" because the writer adds its own, so "first" and "first;" compile
    // alike. "first;;" still holds one afterwards and is refused. The length is checked after
    // this, so the dropped character doesn't count.
    if (rule.empty() && !value.empty() && value.back() == ';') value.pop_back();
    if (rule.empty() && value.find(';') != std::string::npos) {
      rule = "value " + quoted(field(entry, 1)) + " holds a \";\", which ends a value";
    }
    if (rule.empty()) rule = checkLength("value", value, kTableValueCapacity);
    if (!rule.empty()) {
      message = entryMessage(listName, entry.line, rule);
      return false;
    }
    // The tab ends the key in the search's comparisons.
    keys.push_back({field(entry, 0), field(entry, 0) + "\t", 0, entry.line, values.size()});
    values.push_back(value);
  }
  if (!sortKeys(keys, listName, message)) return false;
  std::string bytes = tableHeader(fileName);
  // Writes key.key and not key.order, which already ends in a tab.
  for (const KeyRef& key : keys) bytes += key.key + "\t" + values[key.item] + ";\r\n";
  files.push_back({std::string(fileName), bytes});
  return true;
}

// Every file is written beside its target and renamed over it only when all of them are
// complete, so a failed or interrupted compile leaves the previous data files as they were (an
// index and its data file change together).
bool writeFiles(const std::string& outDir, const std::vector<OutputFile>& files,
                std::string& message) {
  std::string prefix = outDir;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // Holds all the files until the function returns, so an early return destroys every one opened
  // so far.
  std::vector<std::unique_ptr<PendingFile>> pending;
  // Takes the reason from IOResult, so the raw write below has to store its code with SetIOResult
  // before calling this.
  auto fail = [&](const std::string& path) {
    message = "cannot write " + path + ": " + std::string(ErrorMessage(IOResult()));
    return false;
  };
  for (const OutputFile& file : files) {
    std::string path = prefix + file.name;
    pending.push_back(std::make_unique<PendingFile>());
    if (!pending.back()->open(path)) return fail(path);
    // write may take fewer bytes than offered, so done carries the position from one call to the
    // next. A file of no bytes skips the loop.
    size_t done = 0;
    while (done < file.bytes.size()) {
      ssize_t n = ::write(pending.back()->fd(), file.bytes.data() + done, file.bytes.size() - done);
      // A signal came before anything was written, so the same bytes are offered again.
      if (n < 0 && errno == EINTR) continue;
      // A result of 0 makes no progress and would loop forever, so it is reported as a full disk.
      if (n <= 0) {
        SetIOResult(CodeFromErrno(n < 0 ? errno : ENOSPC, path, true));
        return fail(path);
      }
      done += static_cast<size_t>(n);
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (!pending[i]->commit()) return fail(prefix + files[i].name);
  }
  return true;
}

}  // namespace

// The match is exact, capitals included. kind is left untouched when false is returned.
bool listKindFromName(std::string_view name, ListKind& kind) {
  static constexpr std::pair<std::string_view, ListKind> kNames[] = {
      {"cmavo", ListKind::kCmavo}, {"gismu", ListKind::kGismu}, {"mahogri", ListKind::kMahogri},
      {"rafsi", ListKind::kRafsi}, {"prep", ListKind::kPrep},   {"sebrivla", ListKind::kSebrivla},
  };
  for (const auto& [word, value] : kNames) {
    if (name == word) {
      kind = value;
      return true;
    }
  }
  return false;
}

bool compileList(ListKind kind, std::string_view listText, std::string_view listName,
                 const std::string& outDir, std::string& message) {
  std::vector<ListEntry> list = readSourceList(listText);
  std::vector<OutputFile> files;
  // Stays false for a value outside the enum, so nothing would be written for it.
  bool ok = false;
  switch (kind) {
    case ListKind::kCmavo:
      ok = buildDictionary(kCmavoLayout, list, listName, files, message);
      break;
    case ListKind::kGismu:
      ok = buildDictionary(kGismuLayout, list, listName, files, message);
      break;
    case ListKind::kMahogri:
      ok = buildDictionary(kMahogriLayout, list, listName, files, message);
      break;
    case ListKind::kRafsi:
      ok = buildCombiningForms(list, listName, files, message);
      break;
    case ListKind::kPrep:
      ok = buildTable(kPrepTableName, list, listName, files, message);
      break;
    case ListKind::kSebrivla:
      ok = buildTable(kSebrivlaTableName, list, listName, files, message);
      break;
  }
  // A list with no entries is not refused: an indexed dictionary or form file gets zero bytes and
  // a table just its header line.
  return ok && writeFiles(outDir, files, message);
}

bool compileListFile(ListKind kind, const std::string& listPath, const std::string& outDir,
                     std::string& message) {
  // A directory, a FIFO or a device would read as an empty list and empty the data files.
  struct stat st;
  // A failed stat is passed over on purpose: the open below fails too for a missing file and
  // reports the reason.
  if (stat(listPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    message = listPath + " is not a list file (" +
              std::string(S_ISDIR(st.st_mode) ? "a directory" : "not a regular file") +
              "); nothing compiled";
    return false;
  }
  std::ifstream in(listPath, std::ios::binary);
  if (!in) {
    message = "cannot read " + listPath + ": " +
              std::string(ErrorMessage(CodeFromErrno(errno, listPath, false)));
    return false;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets the failbit of text, but text.str() still returns an
  // empty string.
  text << in.rdbuf();
  return compileList(kind, text.str(), listPath, outDir, message);
}

}  // namespace vin
