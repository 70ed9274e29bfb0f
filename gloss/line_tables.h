// vingloss --lines: the parser reads each line of the input as a text of its own (`parser -l`)
// and writes a node table per line; the rest of the pipeline reads one node table, so the
// tables are joined into one whose root holds each line's text in line order. Every line keeps
// exactly its own parse and places; an empty line has no text to hold.
#ifndef VIN_GLOSS_LINE_TABLES_H_
#define VIN_GLOSS_LINE_TABLES_H_

#include <string>
#include <string_view>

namespace vin::gloss {

// The parser keeps to twenty children a node, and treeform relies on it: the lines' texts are
// held in `text` nodes of at most this many, as the parser holds any long list.
inline constexpr size_t kLineTableChildren = 20;

struct JoinedTable {
  std::string table;  // node lines ending in CR LF, as the parser writes them
  std::string error;  // empty when the parser's output was read whole
};

JoinedTable joinLineTables(std::string_view lineModeOutput);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_LINE_TABLES_H_
