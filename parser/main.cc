// parser: reads text in the language on standard input and writes its parse tree on standard
// output, as the node table (-t) or as a bracketed tree; -f restores the elided terminators; -l
// parses each line as a text of its own. Errors go to standard error, one line each; the exit
// status is 1 when any part did not parse.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/io_result.h"
#include "common/text_file.h"
#include "common/version.h"
#include "parser/command_line.h"
#include "parser/grammar_parser.h"
#include "parser/line_mode.h"
#include "parser/node_table.h"
#include "parser/token_stream.h"

namespace {

using namespace vin::parser;

constexpr char kUsage[] = "usage: parser [-f] [-t] [-l] < text\n";
constexpr char kHelp[] =
    "usage: parser [-f] [-t] [-l] < text\n"
    "Parses the text on standard input and writes its parse tree on standard output.\n"
    "  -t  the node table that treeform reads, instead of a bracketed tree\n"
    "  -f  restore the terminators the text left out\n"
    "  -l  parse each line as a text of its own; each line's output follows a line\n"
    "      \"#line TAB number TAB ok|failed\"\n"
    "Messages go to standard error; the exit status is 0 when everything parsed, 1 otherwise.\n";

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

// Reads the whole text. A directory or a block device as standard input is refused with one
// line: reading it would give an empty or meaningless text that the pipeline would take for the
// user's. Pipes, FIFOs, sockets, terminals and other character devices (/dev/null: an empty text)
// are read as they come; a regular file is read into a string of its exact size.
bool readStandardInput(std::string* input) {
  struct stat st;
  if (::fstat(0, &st) == 0) {
    if (S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode)) {
      std::fprintf(stderr, "parser: standard input is a %s, not a text\n",
                   S_ISDIR(st.st_mode) ? "directory" : "block device");
      return false;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) input->reserve(static_cast<size_t>(st.st_size));
  }
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n > 0) {
      input->append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      int code = vin::CodeFromErrno(errno, "", false);
      std::fprintf(stderr, "parser: standard input could not be read: File error %d. %s\n", code,
                   std::string(vin::ErrorMessage(code)).c_str());
      return false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> params(argv + 1, argv + argc);
  CommandLine line = readCommandLine(params);
  if (line.request == CommandRequest::kHelp || line.request == CommandRequest::kVersion) {
    std::fputs(
        line.request == CommandRequest::kHelp ? kHelp : (vin::VersionLine("parser") + "\n").c_str(),
        stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (line.request == CommandRequest::kUsageError) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  bool table = line.table;
  bool lines = line.eachLine;
  ParseOptions options;
  options.restoreTerminators = line.restoreTerminators;
  std::string input;
  if (!readStandardInput(&input)) return 2;

  vin::TextFile out;
  out.openStandardOutput();
  if (lines) {
    bool allOk = true;
    bool written =
        parseEachLine(input, options, table, [&](std::string_view text, const ParseResult& result) {
          allOk = allOk && result.ok;
          for (const ParseMessage& m : result.messages)
            std::fprintf(stderr, "%s\n", m.text.c_str());
          return out.write(text);
        });
    if (!out.close()) written = false;
    if (!written) return outputFailed();
    return allOk ? 0 : 1;
  }

  TokenStream tokens = readTokens(std::move(input));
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
