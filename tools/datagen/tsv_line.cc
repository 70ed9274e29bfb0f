// Cutting list files into lines and fields.
#include "tools/datagen/tsv_line.h"

#include "common/text.h"

namespace vin::datagen {

// Cuts at every tab, so a line has one field more than it has tabs and even an empty line gives
// one empty field.
std::vector<std::string> splitFields(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool isCommentLine(std::string_view line) {
  // Tabs and CR count as blanks, so a line of bare tabs holds no entry, and an indented "#" still
  // opens a comment.
  size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

std::vector<std::string_view> splitLines(std::string_view text) { return SplitLines(text); }

}  // namespace vin::datagen
