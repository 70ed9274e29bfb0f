// Where a word stands in the text, as every message names it: the line and the column, both
// counted from 1, the column in characters rather than bytes. Words keep only their byte offset
// (a line and a column for each of a long text's words would take more memory than the words);
// the few that a message names get their line and column from the text when it is written.
#ifndef VIN_PARSER_TEXT_POSITION_H_
#define VIN_PARSER_TEXT_POSITION_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace vin::parser {

struct TextPosition {
  int line = 1;
  int column = 1;
};

// The line and column of byte offsets in one text. It remembers the position at every
// kStride-th byte as far as it has been asked, so that a lookup reads less than kStride bytes
// of the text whatever order the offsets come in; the text is passed to each call (it may move
// with the record that holds both).
class LinePositions {
 public:
  explicit LinePositions(int firstLine = 1) : firstLine_(firstLine) {}

  TextPosition at(std::string_view text, size_t offset) const;

 private:
  static constexpr size_t kStride = 1024;

  int firstLine_;
  mutable std::vector<TextPosition> marks_;  // marks_[k]: the position of byte k * kStride
};

}  // namespace vin::parser

#endif  // VIN_PARSER_TEXT_POSITION_H_
