// The command line of treeform: i= names the node table to read, o= the bracketed text to
// write; "--no-dumps" leaves the three debug dumps unwritten (a caller that never reads them
// saves their disk); anything else is passed over, and the last of a kind counts. "--help" or
// "--version" anywhere asks for that text instead of a run.
#ifndef VIN_TREERULES_COMMAND_LINE_H_
#define VIN_TREERULES_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace vin::treerules {

inline constexpr char kDefaultInputName[] = "testin.par";
inline constexpr char kDefaultOutputName[] = "testout.par";

inline constexpr char kUsageText[] =
    "Usage: treeform [i=NODE_TABLE] [o=OUTPUT] [--no-dumps]\n"
    "Reads the node table (default testin.par) and the rule file gramrule.txt of the current\n"
    "directory and writes the bracketed parse with its place annotations (default testout.par),\n"
    "and the debug dumps vindebug.1$s, vindebug.2$b and vindebug.3$s unless --no-dumps.\n";

enum class CommandRequest { kRun, kHelp, kVersion };

struct CommandLine {
  std::string inputName;
  std::string outputName;
  bool writeDumps = true;
  CommandRequest request = CommandRequest::kRun;
};

CommandLine scanCommandLine(const std::vector<std::string>& parameters);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_COMMAND_LINE_H_
