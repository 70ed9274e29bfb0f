// Cutting a source list into lines and fields.
#include "lexdata/source_list.h"

#include "common/text.h"

namespace vin {

std::vector<ListEntry> readSourceList(std::string_view text) {
  std::vector<ListEntry> entries;
  int line = 0;
  for (std::string_view content : SplitLines(text)) {
    // Counted before the skip below, so left-out lines still move the number and a message names
    // the line's place in the whole list.
    ++line;
    if (content.empty() || content.front() == '#') continue;
    ListEntry entry;
    entry.line = line;
    size_t from = 0;
    for (;;) {
      size_t tab = content.find('\t', from);
      // What follows the last tab is a field even when empty, so an entry has one field more than
      // tabs: "a\t\tb" gives "a", "" and "b".
      if (tab == std::string_view::npos) {
        entry.fields.emplace_back(content.substr(from));
        break;
      }
      entry.fields.emplace_back(content.substr(from, tab - from));
      from = tab + 1;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string entryMessage(std::string_view listName, int line, std::string_view rule) {
  return std::string(listName) + ":" + std::to_string(line) + ": " + std::string(rule);
}

}  // namespace vin
