// Many texts in one run: each line of the input parsed as a text of its own, so that a corpus
// can be checked line by line without starting a process per line.
#ifndef VIN_PARSER_LINE_MODE_H_
#define VIN_PARSER_LINE_MODE_H_

#include <functional>
#include <string_view>

#include "parser/grammar_parser.h"

namespace vin::parser {

// The line that opens each line's output: "#line TAB number TAB ok|failed" and the line end of
// the output form (CR LF for the node table, LF for the bracketed tree).
std::string lineHeader(int number, bool ok, bool table);

// Parses each line of `input` (the last one may lack its line end; a line end at the very end
// opens no further line) and hands `emit` the line's output, its header followed by the node
// table (`table`) or the bracketed tree exactly as a run on that line alone writes it, and the
// line's result, whose messages name the line of the input. Stops when `emit` returns false;
// returns whether every emit succeeded.
bool parseEachLine(std::string_view input, const ParseOptions& options, bool table,
                   const std::function<bool(std::string_view, const ParseResult&)>& emit);

}  // namespace vin::parser

#endif  // VIN_PARSER_LINE_MODE_H_
