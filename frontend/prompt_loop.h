// The main program of the front end: read the settings, then run the pipeline once for the
// input file, or once for every sentence typed at the prompt until an empty line.
#ifndef VIN_FRONTEND_PROMPT_LOOP_H_
#define VIN_FRONTEND_PROMPT_LOOP_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vin {

inline constexpr const char* kPrompt = "(<ENTER> to quit)-->";
// A typed line is taken whole up to this length; a longer one is refused, never cut.
inline constexpr size_t kTypedLineCapacity = 4096;

// What a line read at the prompt stands for. A byte-order mark at its start is not text, so
// `sentence` is the line without it.
enum class TypedLine { kEnd, kTooLong, kSentence };
TypedLine ClassifyTypedLine(std::string_view line, std::string_view& sentence);

// The command interpreter to run: COMSPEC as it stands when it is an absolute path, a bare name
// looked up as vincmd looks up programs (beside this program, then on PATH, never in the current
// directory), empty for a relative path; without COMSPEC, vincmd beside this program.
std::string InterpreterPath();

// Runs the front end with these parameters; returns the exit status. A failed operation on its
// own files ends the program inside with "Runtime error N".
int runFrontEnd(std::span<const std::string> params);

}  // namespace vin

#endif  // VIN_FRONTEND_PROMPT_LOOP_H_
