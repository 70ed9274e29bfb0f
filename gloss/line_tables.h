// vingloss --lines: the parser reads each line of the input as a text of its own (`parser -l`)
// and writes a node table per line; the rest of the pipeline reads one node table, so the
// tables are joined into one whose root holds each line's text in line order. Every line keeps
// exactly its own parse and places; an empty line has no text to hold.
#ifndef VIN_GLOSS_LINE_TABLES_H_
#define VIN_GLOSS_LINE_TABLES_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

// The parser keeps to twenty children a node, and treeform relies on it: the lines' texts are
// held in `text` nodes of at most this many, as the parser holds any long list.
inline constexpr size_t kLineTableChildren = 20;

struct JoinedTable {
  std::string table;  // node lines ending in CR LF, as the parser writes them
  std::string error;  // empty when the parser's output was read whole
};

JoinedTable joinLineTables(std::string_view lineModeOutput);

// The same, fed the parser's output a line at a time as it passes: each line's table comes
// out whole once the next begins, the texts' holders at the end.
class LineTableJoiner {
 public:
  // False when the output cannot be read (the error says so); `out` gets the joined lines.
  bool add(std::string_view line, std::string& out);
  bool finish(std::string& out);
  const std::string& error() const { return error_; }

 private:
  void endLine(std::string& out);

  std::vector<size_t> roots_;  // the last node of each line's table, as joined
  size_t count_ = 0;           // nodes joined so far
  size_t lineStart_ = 0;       // the joined count when the current line's table began
  size_t expected_ = 0;        // the next node number of the current line, 0 before a header
  std::string current_;        // the current line's table, renumbered
  bool currentEmpty_ = false;  // it is the empty text, one leaf with no word
  std::string error_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_LINE_TABLES_H_
