// The run of treeform: the node table into the node file, the rule file into its tables, the
// S, B and place passes each followed by its debug dump, and the bracketed output.
#ifndef VIN_TREERULES_ANALYSER_H_
#define VIN_TREERULES_ANALYSER_H_

#include <string>

#include "treerules/command_line.h"

namespace vin::treerules {

enum class RunEnd {
  kDone,
  // A file operation failed; its code is pending in the I/O result for CheckIO to report.
  kFileError,
  // The input was refused before anything was written to the output; `message` says why.
  kRefused,
};

struct RunOutcome {
  RunEnd end = RunEnd::kDone;
  std::string message;
};

RunOutcome runTreeform(const CommandLine& commandLine);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_ANALYSER_H_
