// The parser's command line: -f, -t and -l, apart or together (-ft), or --help or --version
// alone in place of a run; anything else is a usage error.
#ifndef VIN_PARSER_COMMAND_LINE_H_
#define VIN_PARSER_COMMAND_LINE_H_

#include <span>
#include <string_view>

namespace vin::parser {

enum class CommandRequest { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandRequest request = CommandRequest::kRun;
  bool table = false;               // -t: the node table instead of a bracketed tree
  bool restoreTerminators = false;  // -f
  bool eachLine = false;            // -l: every line a text of its own
};

// The first --help or --version answers at once, whatever follows it.
CommandLine readCommandLine(std::span<const std::string_view> params);

}  // namespace vin::parser

#endif  // VIN_PARSER_COMMAND_LINE_H_
