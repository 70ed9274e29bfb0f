// parser: reads text in the language on standard input and writes its parse tree on standard
// output, as the node table (-t) or as a bracketed tree; -f restores the elided terminators.
// Errors go to standard error, one line each; the exit status is 1 when any part did not parse.
#include <cstdio>
#include <string>
#include <string_view>

#include "grammar_parser.h"
#include "node_table.h"
#include "token_stream.h"

int main(int argc, char** argv) {
  bool table = false;
  ParseOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.size() < 2 || a[0] != '-') {
      std::fprintf(stderr, "usage: parser [-f] [-t] < text\n");
      return 2;
    }
    for (char c : a.substr(1)) {
      if (c == 't') {
        table = true;
      } else if (c == 'f') {
        options.restoreTerminators = true;
      } else {
        std::fprintf(stderr, "usage: parser [-f] [-t] < text\n");
        return 2;
      }
    }
  }
  std::string input;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) input.append(buf, n);

  TokenStream tokens = readTokens(input);
  ParseResult result;
  if (table) {
    NodeTableWriter writer(tokens, stdout);
    result = parseText(tokens, options, &writer);
  } else {
    TreeCollector collector;
    result = parseText(tokens, options, &collector);
    std::string out;
    writeBracketed(collector.tree, tokens, &out);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  for (const ParseMessage& m : result.messages) std::fprintf(stderr, "%s\n", m.text.c_str());
  return result.ok ? 0 : 1;
}
