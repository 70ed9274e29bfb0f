// The -l mode of the parser.
#include "parser/line_mode.h"

#include <string>

#include "parser/node_table.h"
#include "parser/token_stream.h"

namespace vin::parser {

// Cuts the input at each LF and runs the token reader and the parser afresh on every piece, so no
// tokens or tree carry over from one line to the next. A line's output is gathered in memory
// before it is emitted, because the header in front of it needs the parse result.
std::string lineHeader(int number, bool ok, bool table) {
  return "#line\t" + std::to_string(number) + (ok ? "\tok" : "\tfailed") + (table ? "\r\n" : "\n");
}

bool parseEachLine(std::string_view input, const ParseOptions& options, bool table,
                   const std::function<bool(std::string_view, const ParseResult&)>& emit) {
  size_t at = 0;
  int number = 0;
  std::string out;
  while (at < input.size()) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = input.substr(at, end - at);
    // After a last line without LF this is one past the input's size, which ends the loop just as
    // a final LF does.
    at = end + 1;
    ++number;
    TokenStream tokens = readTokens(std::string(line), number);
    ParseResult result;
    std::string body;
    if (table) {
      NodeTableWriter writer(tokens, nullptr);
      result = parseText(tokens, options, &writer);
      body = writer.text();
    } else {
      TreeCollector collector;
      result = parseText(tokens, options, &collector);
      writeBracketed(collector.tree, tokens, &body);
    }
    out = lineHeader(number, result.ok, table);
    out += body;
    if (!emit(out, result)) return false;
  }
  return true;
}

}  // namespace vin::parser
