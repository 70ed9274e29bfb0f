// vincmd, the system's own command interpreter: it runs a batch file line by line with the
// effects the pipeline's batch file relies on: "@", "<", ">", empty lines, "type", "del" and
// starting programs found beside the interpreter or on PATH.
#ifndef VIN_INTERPRETER_INTERPRETER_H_
#define VIN_INTERPRETER_INTERPRETER_H_

#include <span>
#include <string>
#include <string_view>

namespace vin {

inline constexpr const char* kBadCommand = "Bad command or file name";

// Runs every line of the batch file in order and returns the run's status (see
// interpreter.cc). A batch file that cannot be opened or read ends the program with
// "Runtime error N".
int runBatchFile(const std::string& name, const std::string& ownDirectory);

// The interpreter's command line: "/C" then the batch file name, in one parameter or two.
// Returns the exit status.
int runInterpreter(std::span<const std::string> params);

}  // namespace vin

#endif  // VIN_INTERPRETER_INTERPRETER_H_
