// A record is eight tab-separated fields: number (from 1, in order), form, translation, label,
// class, restored (0 or 1), unknown (0 or 1) and run (the number of the record of the run, never
// before the record's own). Backslash, tab, CR and LF are written escaped.
#include "gloss/word_records.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vin::gloss {
namespace {

constexpr size_t kFieldCount = 8;

// A field without a backslash is its own text; one with escapes is written out into `store`.
bool unescape(std::string_view field, std::string_view& out, std::deque<std::string>& store) {
  if (field.find('\\') == std::string_view::npos) {
    out = field;
    return true;
  }
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'n':
        text += '\n';
        break;
      default:
        return false;
    }
  }
  out = store.emplace_back(std::move(text));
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

}  // namespace

bool readWordRecord(std::string_view line, int number, WordRecord& record,
                    std::deque<std::string>& store) {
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
  return unescape(fields[1], record.form, store) &&
         unescape(fields[2], record.translation, store) &&
         unescape(fields[3], record.label, store) && unescape(fields[4], record.wordClass, store) &&
         readFlag(fields[5], record.restored) && readFlag(fields[6], record.unknown);
}

WordRecords readWordRecords(std::string_view text) {
  WordRecords read;
  // A record a line: held at their count, not grown by doubling.
  read.records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  // A line at a time, not a list of all lines first: the records of a book are many.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    WordRecord record;
    if (!readWordRecord(line, static_cast<int>(read.records.size()) + 1, record, read.unescaped)) {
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
