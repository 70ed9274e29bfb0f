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

void LineTableJoiner::endLine(std::string& out) {
  if (expected_ > 1 && !currentEmpty_) {
    out += current_;
    count_ = lineStart_ + expected_ - 1;
    roots_.push_back(count_);
  }
  current_.clear();
}

bool LineTableJoiner::add(std::string_view line, std::string& out) {
  if (!error_.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.starts_with("#line\t")) {
    endLine(out);
    lineStart_ = count_;
    expected_ = 1;
    currentEmpty_ = false;
    return true;
  }
  if (expected_ == 0 || !renumber(line, expected_, lineStart_, current_)) {
    error_ = "the parser's line-by-line node tables could not be read";
    return false;
  }
  if (expected_ == 1) currentEmpty_ = line.ends_with("\ttext\t");
  ++expected_;
  return true;
}

bool LineTableJoiner::finish(std::string& out) {
  if (!error_.empty()) return false;
  endLine(out);
  if (roots_.empty()) {
    out += "1\ttext\t\r\n";
    return true;
  }
  // One line is its own text; more are held as the parser holds a long list.
  while (roots_.size() > 1) {
    std::vector<size_t> holders;
    for (size_t first = 0; first < roots_.size(); first += kLineTableChildren) {
      std::string node = std::to_string(++count_) + "\ttext";
      for (size_t k = first; k < roots_.size() && k < first + kLineTableChildren; ++k) {
        node += '\t' + std::to_string(roots_[k]);
      }
      out += node + "\r\n";
      holders.push_back(count_);
    }
    roots_ = std::move(holders);
  }
  return true;
}

JoinedTable joinLineTables(std::string_view lineModeOutput) {
  JoinedTable joined;
  LineTableJoiner joiner;
  for (std::string_view line : SplitLines(lineModeOutput)) {
    if (!joiner.add(line, joined.table)) break;
  }
  if (!joiner.finish(joined.table)) {
    joined.error = joiner.error();
    joined.table.clear();
  }
  return joined;
}

}  // namespace vin::gloss
