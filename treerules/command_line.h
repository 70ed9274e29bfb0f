// The command line of treeform: i= names the node table to read, o= the bracketed text to
// write; anything else is passed over, and the last of a kind counts.
#ifndef VIN_TREERULES_COMMAND_LINE_H_
#define VIN_TREERULES_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace vin::treerules {

inline constexpr char kDefaultInputName[] = "testin.par";
inline constexpr char kDefaultOutputName[] = "testout.par";

struct CommandLine {
  std::string inputName;
  std::string outputName;
};

CommandLine scanCommandLine(const std::vector<std::string>& parameters);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_COMMAND_LINE_H_
