// A record is eight tab-separated fields: number (from 1, in order), form, translation, label,
// class, restored (0 or 1), unknown (0 or 1) and run (the number of the record of the run, never
// before the record's own). Backslash, tab, CR and LF are written escaped.
#include "gloss/word_records.h"

#include <charconv>

#include "common/text.h"

namespace vin::gloss {
namespace {

constexpr size_t kFieldCount = 8;

bool unescape(std::string_view field, std::string& out) {
  out.clear();
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return false;
    }
  }
  return true;
}

bool readNumber(std::string_view field, int& value) {
  if (field.empty() || field[0] == '+' || field[0] == '-') return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size();
}

bool readFlag(std::string_view field, bool& value) {
  if (field != "0" && field != "1") return false;
  value = field == "1";
  return true;
}

bool readRecord(std::string_view line, int number, WordRecord& record) {
  std::string_view fields[kFieldCount];
  size_t count = 0;
  while (count < kFieldCount) {
    size_t tab = line.find('\t');
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) {
      line = {};
      break;
    }
    line.remove_prefix(tab + 1);
    if (count == kFieldCount) return false;  // a ninth field
  }
  int own = 0, run = 0;
  if (count != kFieldCount || !readNumber(fields[0], own) || own != number ||
      !readNumber(fields[7], run) || run < number) {
    return false;
  }
  record.run = run - 1;
  return unescape(fields[1], record.form) && unescape(fields[2], record.translation) &&
         unescape(fields[3], record.label) && unescape(fields[4], record.wordClass) &&
         readFlag(fields[5], record.restored) && readFlag(fields[6], record.unknown);
}

}  // namespace

WordRecords readWordRecords(std::string_view text) {
  WordRecords read;
  for (std::string_view line : SplitLines(text)) {
    if (line.empty()) continue;
    WordRecord record;
    if (!readRecord(line, static_cast<int>(read.records.size()) + 1, record)) {
      read.ok = false;
      break;
    }
    read.records.push_back(std::move(record));
  }
  // A run that reaches past the last record lost its end: the words keep no translation.
  int count = static_cast<int>(read.records.size());
  for (WordRecord& record : read.records) {
    if (record.run >= count) {
      record.run = static_cast<int>(&record - read.records.data());
      read.ok = false;
    }
  }
  return read;
}

}  // namespace vin::gloss
