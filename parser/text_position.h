// Where a word stands in the text, as every message names it: the line and the column, both
// counted from 1, the column in characters rather than bytes.
#ifndef VIN_PARSER_TEXT_POSITION_H_
#define VIN_PARSER_TEXT_POSITION_H_

namespace vin::parser {

struct TextPosition {
  int line = 1;
  int column = 1;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_TEXT_POSITION_H_
