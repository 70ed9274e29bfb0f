// treeform: reads the parser's node table and the rule file, works out the places of every
// predicate and writes the tree as bracketed text with the place annotations in it.
#include <cstdio>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/version.h"
#include "treerules/analyser.h"
#include "treerules/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  vin::treerules::CommandLine commandLine = vin::treerules::scanCommandLine(parameters);
  if (commandLine.request != vin::treerules::CommandRequest::kRun) {
    bool help = commandLine.request == vin::treerules::CommandRequest::kHelp;
    std::fputs(help ? vin::treerules::kUsageText : (vin::VersionLine("treeform") + "\n").c_str(),
               stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  vin::treerules::RunOutcome outcome = vin::treerules::runTreeform(commandLine);
  if (outcome.end == vin::treerules::RunEnd::kRefused) {
    std::fputs((outcome.message + "\n").c_str(), stdout);
    return 1;
  }
  vin::CheckIO();
  return 0;
}
