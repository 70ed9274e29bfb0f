// Feeds arbitrary bytes to the parser, with and without restored terminators, and checks what
// every node table must hold: lines ending CR LF, numbered 1 to N in order, children numbered
// below their parent and each with one parent, at most twenty children, the root last. The
// same bytes read a line at a time (-l) give each line a header and a whole table of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "parser/grammar_parser.h"
#include "parser/line_mode.h"
#include "parser/node_table.h"
#include "parser/token_stream.h"

namespace {

using namespace vin::parser;

// Longer inputs only repeat what shorter ones reach, and slow the search down.
constexpr size_t kMaxInput = 1 << 16;

void check(bool holds) {
  if (!holds) std::abort();
}

void checkTable(const std::string& table) {
  std::vector<uint8_t> hasParent(1, 1);
  size_t at = 0;
  long n = 0;
  while (at < table.size()) {
    size_t end = table.find("\r\n", at);
    check(end != std::string::npos);
    std::string_view line(table.data() + at, end - at);
    at = end + 2;
    ++n;
    hasParent.push_back(0);
    size_t tab = line.find('\t');
    check(tab != std::string_view::npos &&
          std::string_view(line.substr(0, tab)) == std::to_string(n));
    size_t ruleEnd = line.find('\t', tab + 1);
    check(ruleEnd != std::string_view::npos);
    int kids = 0;
    size_t f = ruleEnd + 1;
    while (true) {
      size_t next = line.find('\t', f);
      std::string_view field =
          line.substr(f, next == std::string_view::npos ? std::string_view::npos : next - f);
      bool number =
          !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
      if (number) {
        long c = std::strtol(std::string(field).c_str(), nullptr, 10);
        check(c >= 1 && c < n && !hasParent[c]);
        hasParent[c] = 1;
        ++kids;
      }
      if (next == std::string_view::npos) break;
      f = next + 1;
    }
    check(kids <= kMaxChildren);
  }
  check(n >= 1);
  for (long i = 1; i < n; ++i) check(hasParent[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TokenStream tokens = readTokens(std::string(text));
  for (bool restore : {false, true}) {
    ParseOptions options;
    options.restoreTerminators = restore;
    NodeTableWriter writer(tokens, nullptr);
    parseText(tokens, options, &writer);
    checkTable(writer.text());
  }
  int lines = 0;
  parseEachLine(text, ParseOptions{true}, true, [&](std::string_view out, const ParseResult& r) {
    std::string header = lineHeader(++lines, r.ok, true);
    check(out.substr(0, header.size()) == header);
    checkTable(std::string(out.substr(header.size())));
    return true;
  });
  TreeCollector collector;
  parseText(tokens, ParseOptions{}, &collector);
  std::string bracketed;
  writeBracketed(collector.tree, tokens, &bracketed);
  return 0;
}
