// Line and column from a byte offset: a line end starts a new line, and every byte that does not
// continue a UTF-8 character moves one column on.
#include "parser/text_position.h"

#include <algorithm>

namespace vin::parser {

namespace {

void advance(std::string_view text, size_t from, size_t to, TextPosition* p) {
  for (size_t i = from; i < to; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++p->line;
      p->column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++p->column;
    }
  }
}

}  // namespace

TextPosition LinePositions::at(std::string_view text, size_t offset) const {
  offset = std::min(offset, text.size());
  size_t k = offset / kStride;
  if (marks_.empty()) marks_.push_back(TextPosition{firstLine_, 1});
  while (marks_.size() <= k) {
    TextPosition p = marks_.back();
    size_t from = (marks_.size() - 1) * kStride;
    advance(text, from, from + kStride, &p);
    marks_.push_back(p);
  }
  TextPosition p = marks_[k];
  advance(text, k * kStride, offset, &p);
  return p;
}

}  // namespace vin::parser
