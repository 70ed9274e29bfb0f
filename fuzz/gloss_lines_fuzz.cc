// Any output of the parser's line mode for vingloss --lines' joiner of node tables: no crash, and
// a joined table numbers its nodes from 1 on, each child below its node, as treeform needs.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "gloss/line_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 16;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  vin::gloss::JoinedTable joined = vin::gloss::joinLineTables(input);
  if (!joined.error.empty()) {
    if (!joined.table.empty()) std::abort();
    return 0;
  }
  std::string_view table = joined.table;
  size_t expected = 1;
  while (!table.empty()) {
    size_t end = table.find("\r\n");
    if (end == std::string_view::npos) std::abort();
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end + 2);
    size_t number = 0;
    auto [at, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
    if (ec != std::errc() || number != expected++ || at == line.data() + line.size()) std::abort();
    size_t rule = line.find('\t', at - line.data() + 1);
    if (rule == std::string_view::npos) std::abort();
    std::string_view rest = line.substr(rule + 1);
    // A node's children, as the readers take them: every field after the rule a number.
    std::vector<size_t> children;
    bool inner = true;
    for (size_t p = 0; inner;) {
      size_t end = rest.find('\t', p);
      std::string_view field = rest.substr(p, end == std::string_view::npos ? end : end - p);
      size_t child = 0;
      auto [last, e] = std::from_chars(field.data(), field.data() + field.size(), child);
      inner = !field.empty() && e == std::errc() && last == field.data() + field.size();
      if (inner) children.push_back(child);
      if (end == std::string_view::npos) break;
      p = end + 1;
    }
    if (!inner) continue;
    for (size_t child : children) {
      if (child == 0 || child >= number) std::abort();
    }
  }
  return 0;
}
