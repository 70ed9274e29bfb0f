// parser: reads text in the language on standard input and writes its parse tree on standard
// output, as the node table (-t) or as a bracketed tree; -f restores the elided terminators.
// Errors go to standard error, one line each; the exit status is 1 when any part did not parse.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/io_result.h"
#include "common/text_file.h"
#include "parser/grammar_parser.h"
#include "parser/node_table.h"
#include "parser/token_stream.h"

namespace {

using namespace vin::parser;

constexpr char kUsage[] = "usage: parser [-f] [-t] < text\n";

// A cut node table would send the rest of the pipeline on with half a text, so a failed write
// ends the run with the file error's code as its status. The report goes to standard error:
// standard output is what failed.
int outputFailed() {
  int code = vin::IOResult();
  if (code == 0) code = vin::kDeviceWriteFault;
  std::fprintf(stderr, "parser: the output could not be written: File error %d. %s\n", code,
               std::string(vin::ErrorMessage(code)).c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  bool table = false;
  ParseOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.size() < 2 || a[0] != '-') {
      std::fputs(kUsage, stderr);
      return 2;
    }
    for (char c : a.substr(1)) {
      if (c == 't') {
        table = true;
      } else if (c == 'f') {
        options.restoreTerminators = true;
      } else {
        std::fputs(kUsage, stderr);
        return 2;
      }
    }
  }
  std::string input;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) input.append(buf, n);

  TokenStream tokens = readTokens(input);
  vin::TextFile out;
  out.openStandardOutput();
  ParseResult result;
  bool written = true;
  if (table) {
    NodeTableWriter writer(tokens, &out);
    result = parseText(tokens, options, &writer);
    written = !writer.failed();
  } else {
    TreeCollector collector;
    result = parseText(tokens, options, &collector);
    std::string text;
    writeBracketed(collector.tree, tokens, &text);
    written = out.write(text);
  }
  if (!out.close()) written = false;
  for (const ParseMessage& m : result.messages) std::fprintf(stderr, "%s\n", m.text.c_str());
  if (!written) return outputFailed();
  return result.ok ? 0 : 1;
}
