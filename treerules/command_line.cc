// Scanning the parameters. Each is trimmed of trailing blanks and control characters and cut to
// 80 characters before its name is taken from it, so a name keeps at most 78.
#include "treerules/command_line.h"

#include "common/text.h"
#include "treerules/capacity.h"

namespace vin::treerules {

CommandLine scanCommandLine(const std::vector<std::string>& parameters) {
  CommandLine line;
  for (const std::string& raw : parameters) {
    if (line.request == CommandRequest::kRun && (raw == "--help" || raw == "--version")) {
      line.request = raw == "--help" ? CommandRequest::kHelp : CommandRequest::kVersion;
    }
    if (raw == "--no-dumps") line.writeDumps = false;
    if (raw == "--in-memory") line.inMemory = true;
    std::string parameter(CutText(TrimRight(raw), kFileNameCapacity));
    if (parameter.size() < 2 || parameter[1] != '=') continue;
    if (parameter[0] == 'i' || parameter[0] == 'I') line.inputName = parameter.substr(2);
    if (parameter[0] == 'o' || parameter[0] == 'O') line.outputName = parameter.substr(2);
  }
  if (line.inputName.empty()) line.inputName = kDefaultInputName;
  if (line.outputName.empty()) line.outputName = kDefaultOutputName;
  return line;
}

}  // namespace vin::treerules
