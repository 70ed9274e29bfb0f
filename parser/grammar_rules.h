// Shared by the files that hold the grammar's construct functions.
#ifndef VIN_PARSER_GRAMMAR_RULES_H_
#define VIN_PARSER_GRAMMAR_RULES_H_

#include "parser/grammar_parser.h"

namespace vin::parser {

// Every construct function begins with ENTER(): past the nesting limit the construct fails and
// the statement is reported as nested too deep.
#define ENTER()                 \
  DepthScope depthScope_(this); \
  if (!depthScope_.ok) return false

}  // namespace vin::parser

#endif  // VIN_PARSER_GRAMMAR_RULES_H_
