// The main program of the front end: read the settings, then run the pipeline once for the
// input file, or once for every sentence typed at the prompt until an empty line.
#ifndef VIN_FRONTEND_PROMPT_LOOP_H_
#define VIN_FRONTEND_PROMPT_LOOP_H_

#include <span>
#include <string>

namespace vin {

inline constexpr const char* kPrompt = "(<ENTER> to quit)-->";

// The command interpreter to run: COMSPEC when it names one, else vincmd beside this program.
std::string InterpreterPath();

// Runs the front end with these parameters; returns the exit status. A failed operation on its
// own files ends the program inside with "Runtime error N".
int runFrontEnd(std::span<const std::string> params);

}  // namespace vin

#endif  // VIN_FRONTEND_PROMPT_LOOP_H_
