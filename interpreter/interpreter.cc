// Running batch lines. Every line runs whatever became of the one before it: a program that
// cannot be started gets "Bad command or file name", a failed redirection or a missing file a
// line of its own, and the next line follows. The run's status tells the front end whether the
// pipeline did its work: 0; 1 when a program ended with 1 (parser's word for a text that did not
// parse everywhere, which is glossed all the same); else the first status of 2 or more, where a
// failure of the interpreter's own counts as 2. An interrupt stops the batch after the program
// it reached.
#include "interpreter/interpreter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/child_process.h"
#include "common/console.h"
#include "common/file_create.h"
#include "common/file_removal.h"
#include "common/interrupts.h"
#include "common/io_result.h"
#include "common/program_start.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "interpreter/batch_line.h"

namespace vin {
namespace {

inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kFileCreationError = "File creation error";
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kLineTooLong = "Line too long";
inline constexpr std::string_view kParameterMissing = "Required parameter missing";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";
inline constexpr std::string_view kUsage = "Usage: vincmd /C batchfile";
inline constexpr std::string_view kHelp =
    "Runs the batch file line by line: \"@\" keeps a line from being shown, \"<\" and \">\"\n"
    "(\">>\" to append) redirect a program's input and output, \"type\" shows a file, \"del\"\n"
    "removes files by a pattern of \"*\" and \"?\", any other word starts the program of that\n"
    "name found beside vincmd or on PATH (never in the current directory). The status is\n"
    "0 when every line ran well, else that of a program that failed (2 for vincmd's own).";
inline constexpr int kOwnFailure = 2;

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// "type": the file's bytes up to a character 26. A copy to a file is exact; a copy on the screen
// shows control bytes in caret form (line ends and tabs stay), so that a text cannot drive the
// terminal. A write that fails is reported with the reason: a full disk must not pass for a
// complete copy.
int typeFile(const std::string& name, int outputFd, const std::string& outputName) {
  Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (file.get() < 0 || fstat(file.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
    WriteConsoleLine(kFileNotFound);
    return kOwnFailure;
  }
  const bool screen = outputName.empty();
  char buffer[1 << 14];
  std::string shown;
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      WriteErrorLine("Error reading \"" + ShownText(name) +
                     "\": " + std::string(ErrorMessage(CodeFromErrno(errno, name, false))));
      return kOwnFailure;
    }
    if (n == 0) return 0;
    std::string_view data(buffer, static_cast<size_t>(n));
    size_t end = data.find(kEndOfFileChar);
    bool last = end != std::string_view::npos;
    if (last) data = data.substr(0, end);
    if (screen) {
      shown.clear();
      for (char c : data) {
        if (c == '\r' || c == '\n') {
          shown += c;
        } else {
          shown += ShownText(std::string_view(&c, 1));
        }
      }
      data = shown;
    }
    if (!WriteAll(outputFd, data)) {
      std::string target = screen ? std::string("the screen") : "\"" + ShownText(outputName) + "\"";
      WriteErrorLine("Error writing " + target + ": " +
                     std::string(ErrorMessage(CodeFromErrno(errno, outputName, true))));
      return kOwnFailure;
    }
    if (last) return 0;
  }
}

// "del": nothing left to remove is what "del" wants, but a pattern that finds nothing is shown,
// as it always was.
void deleteMatching(const std::string& pattern) {
  if (RemoveMatchingFiles(pattern) <= 0) WriteConsoleLine(kFileNotFound);
}

// ">" makes its file anew: whatever stood under the name, a link included, is removed first and
// the file is created exclusively, so a planted link never carries a program's output into
// another file. A device or a pipe is written as it is: removing /dev/null is nobody's intent.
int OpenOutputFresh(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) &&
      !S_ISDIR(st.st_mode)) {
    return ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  }
  int fd = OpenFresh(name, O_WRONLY);
  IOResult();
  return fd;
}

// Opens the redirection files of a line; false (with the line shown) when one fails.
bool openRedirections(const BatchLine& line, Descriptor& input, Descriptor& output) {
  if (!line.inputName.empty()) {
    input.reset(::open(line.inputName.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
      WriteConsoleLine(kFileNotFound);
      return false;
    }
  }
  if (!line.outputName.empty()) {
    output.reset(line.appendOutput ? ::open(line.outputName.c_str(),
                                            O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666)
                                   : OpenOutputFresh(line.outputName));
    if (output.get() < 0) {
      WriteConsoleLine(kFileCreationError);
      return false;
    }
  }
  return true;
}

// A built-in command of exactly one parameter; false when the words are not one.
bool oneParameter(const BatchLine& line) {
  if (line.words.size() < 2) {
    WriteConsoleLine(kParameterMissing);
    return false;
  }
  if (line.words.size() > 2) {
    WriteConsoleLine(kTooManyParameters);
    return false;
  }
  return true;
}

// Returns the line's status: 0, a program's exit status, or kOwnFailure.
int runCommand(const BatchLine& line, const std::string& ownDirectory) {
  std::string command = UpperCase(line.words[0]);
  if (command == "TYPE" || command == "DEL") {
    if (!oneParameter(line)) return kOwnFailure;
    if (command == "DEL") {
      deleteMatching(line.words[1]);
      return 0;
    }
    Descriptor input, output;
    if (!openRedirections(line, input, output)) return kOwnFailure;
    return typeFile(line.words[1], output.get() >= 0 ? output.get() : 1, line.outputName);
  }

  const char* searchPath = std::getenv("PATH");
  std::string program = findProgram(line.words[0], ownDirectory, searchPath ? searchPath : "");
  if (program.empty()) {
    WriteConsoleLine(kBadCommand);
    return kOwnFailure;
  }
  Descriptor input, output;
  if (!openRedirections(line, input, output)) return kOwnFailure;
  StartRequest start;
  start.path = program;
  start.params.assign(line.words.begin() + 1, line.words.end());
  start.inputFd = input.get();
  start.outputFd = output.get();
  ProgramEnd end = RunProgram(start);
  if (end.startFailure != 0) {
    WriteConsoleLine(kBadCommand);
    return kOwnFailure;
  }
  return end.status;
}

int runLine(std::string_view text, const std::string& ownDirectory) {
  BatchLine line = parseBatchLine(text);
  switch (line.kind) {
    case LineKind::kEmpty:
      WriteConsoleLine("");
      return 0;
    case LineKind::kNothing:
      return 0;
    case LineKind::kSyntaxError:
      WriteConsoleLine(kSyntaxError);
      return kOwnFailure;
    case LineKind::kTooLong:
      WriteConsoleLine(kLineTooLong);
      return kOwnFailure;
    case LineKind::kBadCharacter:
      WriteConsoleLine(kBadCommand);
      return kOwnFailure;
    case LineKind::kCommand:
      if (line.echo) WriteConsoleLine(ShownText(text));
      return runCommand(line, ownDirectory);
  }
  return kOwnFailure;
}

}  // namespace

int runBatchFile(const std::string& name, const std::string& ownDirectory) {
  TextFile batch;
  if (!batch.openRead(name)) StopOnIOError();
  std::string line;
  int firstFailure = 0;
  while (!batch.eof()) {
    // One character more than a line may hold tells an over-long line from a full one.
    batch.readLine(line, kBatchLineCapacity + 1);
    StopOnIOError();
    int status = runLine(line, ownDirectory);
    if (status >= 2 && firstFailure < 2) firstFailure = status;
    if (status == 1 && firstFailure == 0) firstFailure = 1;
    if (InterruptSignal() != 0) return kInterruptedStatusBase + InterruptSignal();
  }
  StopOnIOError();
  batch.close();
  return firstFailure;
}

int runInterpreter(std::span<const std::string> params) {
  if (params.size() == 1 && (params[0] == "--help" || params[0] == "--version")) {
    WriteConsoleLine(params[0] == "--help" ? std::string(kUsage) + "\n" + std::string(kHelp)
                                           : VersionLine("vincmd"));
    return 0;
  }
  std::string batchName;
  if (!params.empty() && params[0].size() >= 2 && params[0][0] == '/' &&
      (params[0][1] == 'C' || params[0][1] == 'c')) {
    // "/C vinbat.bat" in one parameter, as a DOS command tail may hold it, is taken too.
    std::string_view tail = std::string_view(params[0]).substr(2);
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    batchName = tail;
    if (batchName.empty() && params.size() == 2) {
      batchName = params[1];
    } else if (params.size() != 1) {
      batchName.clear();
    }
  }
  if (batchName.empty()) {
    WriteConsoleLine(kUsage);
    return 1;
  }
  CatchInterrupts(nullptr);
  return runBatchFile(batchName, OwnDirectory());
}

}  // namespace vin
