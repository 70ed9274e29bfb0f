// The plain source lists the dictionary compiler reads: UTF-8 or ASCII text, one entry a line,
// fields separated by tabs, empty lines and lines starting with "#" left out. Each entry keeps
// its line number so that every refusal can name it.
#ifndef VIN_LEXDATA_SOURCE_LIST_H_
#define VIN_LEXDATA_SOURCE_LIST_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin {

struct ListEntry {
  int line = 0;  // 1-based line of the list
  std::vector<std::string> fields;
};

// Splits the text into entries; a CR before the line feed is dropped.
std::vector<ListEntry> readSourceList(std::string_view text);

// "list.tsv:12: " followed by the rule that was broken.
std::string entryMessage(std::string_view listName, int line, std::string_view rule);

}  // namespace vin

#endif  // VIN_LEXDATA_SOURCE_LIST_H_
