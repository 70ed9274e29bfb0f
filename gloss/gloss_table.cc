// Rows are cut at column starts and trimmed; the rows of a block may differ in length (lexon3
// pads them, a hand-made table may not), so a cut beyond a row's end is empty.
#include "gloss/gloss_table.h"

#include "common/text.h"

namespace vin::gloss {
namespace {

std::string_view cut(std::string_view row, size_t from, size_t to) {
  if (from >= row.size()) return {};
  std::string_view part = row.substr(from, to - from);
  size_t first = part.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = part.find_last_not_of(' ');
  return part.substr(first, last - first + 1);
}

void addContinuation(std::vector<GlossColumn>& columns, std::string_view text) {
  if (text.empty()) return;
  if (columns.empty()) {
    columns.push_back({"", std::string(text), ""});
    return;
  }
  std::string& translation = columns.back().translation;
  if (!translation.empty()) translation += ' ';
  translation += text;
}

}  // namespace

std::vector<GlossColumn> readGlossTable(std::string_view translation) {
  std::vector<GlossColumn> columns;
  std::vector<std::string_view> rows = SplitLines(translation);
  for (size_t b = 0; b + 2 < rows.size(); b += 4) {
    std::string_view word = rows[b], gloss = rows[b + 1], label = rows[b + 2];
    std::vector<size_t> starts;
    for (size_t i = 0; i < label.size(); ++i) {
      if (label[i] != ' ' && (i == 0 || label[i - 1] == ' ')) starts.push_back(i);
    }
    size_t first = starts.empty() ? std::string_view::npos : starts.front();
    // What stands before the first label, under no word, continues the last translation.
    if (cut(word, 0, first).empty()) {
      addContinuation(columns, cut(gloss, 0, first));
    } else {
      starts.insert(starts.begin(), 0);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
      size_t to = i + 1 < starts.size() ? starts[i + 1] : std::string_view::npos;
      columns.push_back({std::string(cut(word, starts[i], to)),
                         std::string(cut(gloss, starts[i], to)),
                         std::string(cut(label, starts[i], to))});
    }
  }
  return columns;
}

}  // namespace vin::gloss
