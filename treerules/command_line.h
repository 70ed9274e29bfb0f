// The command line of treeform: i= names the node table to read ("i=-" standard input), o= the
// bracketed text to write; "--no-dumps" leaves the three debug dumps unwritten (a caller that
// never reads them saves their disk), "--in-memory" keeps the tree in memory instead of the
// node file and the text store (a caller that wants no work files at all gives both); anything
// else is passed over, and the last of a kind counts. "--help" or "--version" anywhere asks for
// that text instead of a run.
#ifndef VIN_TREERULES_COMMAND_LINE_H_
#define VIN_TREERULES_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace vin::treerules {

inline constexpr char kDefaultInputName[] = "testin.par";
inline constexpr char kDefaultOutputName[] = "testout.par";

inline constexpr char kUsageText[] =
    "Usage: treeform [i=NODE_TABLE|i=-] [o=OUTPUT] [--no-dumps] [--in-memory]\n"
    "Reads the node table (default testin.par, - for standard input) and the rule file\n"
    "gramrule.txt of the current directory and writes the bracketed parse with its place\n"
    "annotations (default testout.par), and the debug dumps vindebug.1$s, vindebug.2$b and\n"
    "vindebug.3$s unless --no-dumps. The tree is kept in the work files vintemp.g$a and\n"
    "vintemp.g$b, or in memory with --in-memory.\n";

enum class CommandRequest { kRun, kHelp, kVersion };

struct CommandLine {
  std::string inputName;
  std::string outputName;
  bool writeDumps = true;
  bool inMemory = false;
  CommandRequest request = CommandRequest::kRun;
};

CommandLine scanCommandLine(const std::vector<std::string>& parameters);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_COMMAND_LINE_H_
