// Running one program and waiting for its end, as both the front end (for the command
// interpreter) and the interpreter (for each program of the batch file) do it: directly by path,
// never through a shell, with the platform's reason for a failed start turned into the code
// that the "DosErr=" lines name.
#ifndef VIN_COMMON_PROGRAM_START_H_
#define VIN_COMMON_PROGRAM_START_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin {

// Codes of a failed start, each with its line in `reportStartFailure`.
inline constexpr int kStartFileNotFound = 2;
inline constexpr int kStartPathNotFound = 3;
inline constexpr int kStartAccessDenied = 5;
inline constexpr int kStartInvalidHandle = 6;
inline constexpr int kStartNoMemory = 8;
inline constexpr int kStartBadEnvironment = 10;
inline constexpr int kStartBadFormat = 11;
inline constexpr int kStartNoMoreFiles = 18;

struct StartRequest {
  std::string path;                 // the program file itself; no search is made
  std::vector<std::string> params;  // after the program's own name
  int inputFd = -1;                 // standard input of the program, -1 to share ours
  int outputFd = -1;                // standard output of the program, -1 to share ours
};

struct ProgramEnd {
  int startFailure = 0;  // the code of a failed start, 0 when the program ran
  int status = 0;        // its exit status, or 128 + the signal that ended it
};

// Starts the program and waits for its end. An interrupt that arrives meanwhile is passed on
// to the program (see interrupts.h).
ProgramEnd RunProgram(const StartRequest& request);

// The start-failure code for an errno of posix_spawn or exec of `path`.
int StartFailureCode(int err, std::string_view path);

// The line for a start-failure code, empty for a code that has none.
std::string_view StartFailureText(int code);
// Writes that line on the screen, or nothing.
void reportStartFailure(int code);

// The file a program name stands for: NAME as given, then without a final ".exe", first in
// `ownDirectory`, then in each directory of `searchPath` (a PATH value; empty and relative
// entries, and an entry that is the current directory, are skipped: a program is never run
// from there). A name holding "/" is taken as a path and
// not searched. Empty when no such executable file exists.
std::string findProgram(std::string_view name, const std::string& ownDirectory,
                        std::string_view searchPath);

// Installed, the commands a user calls stand in PREFIX/bin and the pipeline's programs in
// PREFIX/lib/vindrer; in a build they all stand together.
inline constexpr std::string_view kPipelineProgramDir = "../lib/vindrer";

// The directory of the pipeline's programs for a front end in `ownDirectory`: its own when it
// holds an executable `probe`, else the installed one beside it when that does, else its own.
std::string PipelineDirectory(const std::string& ownDirectory, std::string_view probe);

// The directory the running program was started from (through /proc/self/exe), empty when it
// cannot be told.
std::string OwnDirectory();

}  // namespace vin

#endif  // VIN_COMMON_PROGRAM_START_H_
