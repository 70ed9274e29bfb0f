// Reading review files.
#include "tools/datagen/review_file.h"

#include <vector>

#include "tools/datagen/tsv_line.h"

namespace vin::datagen {

// Passes once over the lines, putting the first two fields of a good one into the table. A bad
// line is appended to `problems`, which is not cleared first, and the pass goes on.
ReviewTable parseReview(std::string_view text, std::string_view name, std::string& problems) {
  ReviewTable table;
  int number = 0;
  for (std::string_view line : splitLines(text)) {
    // Counted before comments are skipped, so a reported number is the line's place in the file.
    ++number;
    if (isCommentLine(line)) continue;
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
      problems += std::string(name) + std::string(":") + std::to_string(number) + ": expected key<TAB>value\n";
      continue;
    }
    table[fields[0]] = fields[1];
  }
  return table;
}

}  // namespace vin::datagen
