#include "parser/command_line.h"

namespace vin::parser {

CommandLine readCommandLine(std::span<const std::string_view> params) {
  CommandLine line;
  for (std::string_view a : params) {
    if (a == "--help" || a == "--version") {
      line.request = a == "--help" ? CommandRequest::kHelp : CommandRequest::kVersion;
      return line;
    }
    if (a.size() < 2 || a[0] != '-') {
      line.request = CommandRequest::kUsageError;
      return line;
    }
    for (char c : a.substr(1)) {
      if (c == 't') {
        line.table = true;
      } else if (c == 'f') {
        line.restoreTerminators = true;
      } else if (c == 'l') {
        line.eachLine = true;
      } else {
        line.request = CommandRequest::kUsageError;
        return line;
      }
    }
  }
  return line;
}

}  // namespace vin::parser
