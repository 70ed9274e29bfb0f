// Each line's nodes are renumbered by the count of nodes before them, so children keep their
// numbers below their parent's; the texts' holders come after all of them.
#include "gloss/line_tables.h"

#include <charconv>
#include <vector>

#include "common/text.h"

namespace vin::gloss {
namespace {

bool readNumber(std::string_view field, size_t& value) {
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size() && !field.empty();
}

bool allDigits(std::string_view field) {
  if (field.empty()) return false;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One node line with its numbers moved by `offset`; false when it is not one.
bool renumber(std::string_view line, size_t expected, size_t offset, std::string& out) {
  size_t tab = line.find('\t');
  size_t number = 0;
  if (tab == std::string_view::npos || !readNumber(line.substr(0, tab), number) ||
      number != expected) {
    return false;
  }
  size_t ruleEnd = line.find('\t', tab + 1);
  if (ruleEnd == std::string_view::npos) return false;
  out += std::to_string(number + offset);
  out += line.substr(tab, ruleEnd - tab);
  std::string_view rest = line.substr(ruleEnd + 1);
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    size_t end = rest.find('\t', at);
    fields.push_back(rest.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  bool inner = true;
  for (std::string_view field : fields) inner = inner && allDigits(field);
  if (!inner) {
    // A leaf: its word goes as it is.
    out += '\t';
    out += rest;
  } else {
    for (std::string_view field : fields) {
      size_t child = 0;
      if (!readNumber(field, child) || child == 0 || child >= number) return false;
      out += '\t';
      out += std::to_string(child + offset);
    }
  }
  out += "\r\n";
  return true;
}

}  // namespace

JoinedTable joinLineTables(std::string_view lineModeOutput) {
  JoinedTable joined;
  std::vector<size_t> roots;  // the last node of each line's table, as joined
  size_t count = 0;           // nodes joined so far
  size_t lineStart = 0;       // the joined count when the current line's table began
  size_t expected = 0;        // the next node number of the current line, 0 before a header
  std::string current;        // the current line's table, renumbered
  bool currentEmpty = false;  // it is the empty text, one leaf with no word
  auto endLine = [&] {
    if (expected > 1 && !currentEmpty) {
      joined.table += current;
      count = lineStart + expected - 1;
      roots.push_back(count);
    }
    current.clear();
  };
  for (std::string_view line : SplitLines(lineModeOutput)) {
    if (line.starts_with("#line\t")) {
      endLine();
      lineStart = count;
      expected = 1;
      currentEmpty = false;
      continue;
    }
    if (expected == 0 || !renumber(line, expected, lineStart, current)) {
      joined.error = "the parser's line-by-line node tables could not be read";
      joined.table.clear();
      return joined;
    }
    if (expected == 1) currentEmpty = line.ends_with("\ttext\t");
    ++expected;
  }
  endLine();
  if (roots.empty()) {
    joined.table = "1\ttext\t\r\n";
    return joined;
  }
  // One line is its own text; more are held as the parser holds a long list.
  while (roots.size() > 1) {
    std::vector<size_t> holders;
    for (size_t first = 0; first < roots.size(); first += kLineTableChildren) {
      std::string node = std::to_string(++count) + "\ttext";
      for (size_t k = first; k < roots.size() && k < first + kLineTableChildren; ++k) {
        node += '\t' + std::to_string(roots[k]);
      }
      joined.table += node + "\r\n";
      holders.push_back(count);
    }
    roots = std::move(holders);
  }
  return joined;
}

}  // namespace vin::gloss
