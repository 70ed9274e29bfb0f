// One cycle per sentence: the sentence becomes the only line of "vintemp.g$0", the batch file is
// written, the interpreter runs it while the front end waits, and the batch file is removed
// unless the work files are kept. A failed start of the interpreter is reported and the cycle
// goes on, so that the user can still leave with an empty line.
//
// Before anything runs the front end makes sure the run can be sound: the settings are checked,
// the directory is taken for this run alone, the data files and the input are there, and every
// work file an earlier run left (kept, or killed midway) is removed, so that no stage can take
// an old file for this run's. The status at the end says whether the pipeline did its work: 0,
// 1 when the text did not parse everywhere (it is glossed all the same), or the status of the
// first failure.
#include "frontend/prompt_loop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/data_files.h"
#include "common/file_removal.h"
#include "common/interrupts.h"
#include "common/io_result.h"
#include "common/program_start.h"
#include "common/text_file.h"
#include "common/version.h"
#include "frontend/batch_file.h"
#include "frontend/commands.h"
#include "frontend/help_screen.h"
#include "frontend/options.h"
#include "frontend/refusal.h"
#include "frontend/run_lock.h"

namespace vin {
namespace {

inline constexpr size_t kCommandTailCapacity = 79;
inline constexpr int kRefusedStatus = 1;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Every work and debug file a run can make, for the interrupt handler, which cannot list the
// directory.
constexpr const char* kRunFiles[] = {"vintemp.g$0",  "vintemp.g$1",  "vintemp.g$2", "vintemp.g$3",
                                     "vintemp.g$4",  "vintemp.g$a",  "vintemp.g$b", "vindebug.1$s",
                                     "vindebug.2$b", "vindebug.3$s", "vinbat.bat"};
volatile bool keepWorkFiles = false;

// Runs in the signal handler when no program is running (at the prompt, or between runs).
void CleanUpOnInterrupt() {
  if (!keepWorkFiles) {
    for (const char* name : kRunFiles) ::unlink(name);
  }
  ReleaseRunDirectory();
  ::write(2, "\n", 1);
}

// Creates "vintemp.g$0" holding `line` as its only line, or empty for an empty `line`.
void writeInteractiveInput(std::string_view line) {
  TextFile input;
  if (!input.createFresh(kInteractiveInputName)) StopOnIOError();
  if (!line.empty() && !input.writeLine(line)) StopOnIOError();
  if (!input.close()) StopOnIOError();
}

std::string Quoted(std::string_view name) { return '"' + ShownText(name) + '"'; }

// The line that explains why the input file cannot be used, empty when it can. `hasMark` tells
// whether the file begins with a byte-order mark.
std::string inputProblem(const std::string& name, int& code, bool& hasMark) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) {
    code = CodeFromErrno(errno, name, false);
    if (code == kFileNotFound || code == kPathNotFound)
      return Quoted(name) + " not found: check the name of the text file to translate";
    return Quoted(name) + " cannot be read (" + std::string(ErrorMessage(code)) + ")";
  }
  if (!S_ISREG(st.st_mode)) {
    code = kAccessDenied;
    const char* kind = S_ISDIR(st.st_mode)    ? "a directory"
                       : S_ISFIFO(st.st_mode) ? "a pipe"
                                              : "a device";
    return Quoted(name) + " is " + kind + ", not a text file: name a text file to translate";
  }
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    code = CodeFromErrno(errno, name, false);
    return Quoted(name) + " cannot be read (" + std::string(ErrorMessage(code)) + ")";
  }
  char start[3] = {};
  hasMark = ::read(fd, start, 3) == 3 && std::string_view(start, 3) == kByteOrderMark;
  ::close(fd);
  return {};
}

// parser reads the text as it is, so a file that begins with a byte-order mark is handed on as
// a copy without it; false with the I/O result set when the copy fails.
bool copyWithoutMark(const std::string& name) {
  int in = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetIOResult(CodeFromErrno(errno, name, false));
    return false;
  }
  int out = OpenFresh(kInteractiveInputName, O_WRONLY);
  bool ok = out >= 0 && ::lseek(in, kByteOrderMark.size(), SEEK_SET) >= 0;
  char buffer[1 << 16];
  while (ok) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) SetIOResult(CodeFromErrno(errno, name, false));
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        SetIOResult(CodeFromErrno(w < 0 ? errno : ENOSPC, kInteractiveInputName, true));
        ok = false;
      } else {
        done += w;
      }
    }
  }
  if (out >= 0 && ::close(out) != 0 && ok) {
    SetIOResult(CodeFromErrno(errno, kInteractiveInputName, true));
    ok = false;
  }
  ::close(in);
  return ok;
}

// A status of 1 (parser's word for a text that did not parse everywhere) gives way to a later
// failure.
void noteStatus(int status, int& result) {
  if (status >= 2 && result < 2) result = status;
  if (status == 1 && result == 0) result = 1;
}

}  // namespace

TypedLine ClassifyTypedLine(std::string_view line, std::string_view& sentence) {
  sentence = line;
  if (sentence.starts_with(kByteOrderMark)) sentence.remove_prefix(kByteOrderMark.size());
  if (sentence.empty()) return TypedLine::kEnd;
  return sentence.size() > kTypedLineCapacity ? TypedLine::kTooLong : TypedLine::kSentence;
}

std::string InterpreterPath() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '\0') {
    std::string_view name = comspec;
    if (name[0] == '/') return std::string(name);
    // A relative path would run whatever the current directory holds under that name.
    if (name.find('/') != std::string_view::npos) return {};
    const char* searchPath = std::getenv("PATH");
    return findProgram(name, OwnDirectory(), searchPath ? searchPath : "");
  }
  std::string directory = OwnDirectory();
  // Without a directory of our own the path stays empty, and the start fails as it should.
  return directory.empty() ? std::string() : PipelineDirectory(directory, "vincmd") + "/vincmd";
}

int runFrontEnd(std::span<const std::string> params) {
  TextFile keyboard;
  keyboard.openStandardInput();

  Options options;
  options.quitFlag = false;
  readOptions(
      params, options, [&keyboard] { showHelp(keyboard); },
      [] { WriteConsoleLine(VersionLine("vindrer3")); });
  if (options.quitFlag) return 0;
  if (!options.ignoredLetters.empty()) {
    WriteErrorLine("vindrer3: ignored the letter" +
                   std::string(options.ignoredLetters.size() > 1 ? "s \"" : " \"") +
                   ShownText(options.ignoredLetters) +
                   "\" after \"-\", which set nothing (the letters are p, e, b, n, k, h and f)");
  }

  std::string refusal = refusalMessage(options);
  if (!refusal.empty()) {
    WriteErrorLine(refusal);
    return kRefusedStatus;
  }

  switch (LockRunDirectory()) {
    case LockResult::kHeld:
      break;
    case LockResult::kBusy:
      WriteErrorLine(
          "Another vindrer3 is running in this directory: wait until it ends, or start this one "
          "in another directory that holds the data files");
      return kRefusedStatus;
    case LockResult::kFailed:
      WriteErrorLine(std::string(kLockFileName) +
                     " cannot be made here: start vindrer3 in a directory you may write in");
      return kAccessDenied;
  }
  std::string missing = MissingDataFile();
  if (!missing.empty()) {
    WriteErrorLine(missing +
                   " not found: start vindrer3 in the directory that holds the data files");
    return kFileNotFound;
  }
  const bool fileMode = !options.inFile.empty();
  bool inputHasMark = false;
  if (fileMode) {
    int code = 0;
    std::string problem = inputProblem(options.inFile.str(), code, inputHasMark);
    if (!problem.empty()) {
      WriteErrorLine(problem);
      return code;
    }
  }
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '/' &&
      std::string_view(comspec).find('/') != std::string_view::npos) {
    WriteErrorLine("COMSPEC " + Quoted(comspec) +
                   " is a relative path and is not used: give the interpreter's absolute path");
  }

  keepWorkFiles = options.flagKeep == 'Y';
  CatchInterrupts(CleanUpOnInterrupt);
  RemoveMatchingFiles(kWorkFilePattern);
  if (inputHasMark && !copyWithoutMark(options.inFile.str())) StopOnIOError();

  const PipelineCommands commands =
      buildCommands(options, inputHasMark ? kInteractiveInputName : "");
  const std::vector<std::string> lines = batchLines(options, commands);
  FixedText<kCommandTailCapacity> commandTail(std::string("/C") + kBatchFileName);
  const std::string interpreter = InterpreterPath();

  int result = 0;
  bool quitFlag = false;
  std::string inputLine;
  while (!quitFlag) {
    if (!fileMode) {
      // The file exists, empty, while the user types, and stays so after the last prompt.
      writeInteractiveInput("");
      WriteConsole(kPrompt);
      // One character more than a line may hold tells an over-long line from a full one.
      keyboard.readLine(inputLine, kTypedLineCapacity + 1);
      // The end of standard input counts as the empty line that ends the program.
      IOResult();
      std::string_view typed;
      switch (ClassifyTypedLine(inputLine, typed)) {
        case TypedLine::kEnd:
          quitFlag = true;
          break;
        case TypedLine::kTooLong:
          WriteErrorLine("The line is longer than " + std::to_string(kTypedLineCapacity) +
                         " characters and was not translated: type it as shorter lines");
          noteStatus(kRefusedStatus, result);
          continue;
        case TypedLine::kSentence:
          // Only now: a user who kept the work files may still look at the last sentence's.
          RemoveMatchingFiles(kWorkFilePattern);
          writeInteractiveInput(typed);
          break;
      }
    }
    if (!quitFlag) {
      writeBatchFile(lines);
      StartRequest start;
      start.path = interpreter;
      start.params = {commandTail.str()};
      ProgramEnd end = RunProgram(start);
      if (int signal = InterruptSignal(); signal != 0) {
        if (!keepWorkFiles) {
          RemoveMatchingFiles(kWorkFilePattern);
          DeleteFile(kBatchFileName);
          IOResult();
        }
        WriteErrorLine(keepWorkFiles
                           ? "Interrupted: the run was stopped; its work files are kept"
                           : "Interrupted: the run was stopped and its work files removed");
        return kInterruptedStatusBase + signal;
      }
      if (end.startFailure != 0) {
        reportStartFailure(end.startFailure);
        noteStatus(end.startFailure, result);
      } else if (end.status >= 2) {
        WriteErrorLine("A program of the pipeline failed (status " + std::to_string(end.status) +
                       ", reported above): the translation is incomplete");
      }
      noteStatus(end.status, result);
      if (options.flagKeep == 'N' && !DeleteFile(kBatchFileName)) StopOnIOError();
    }
    if (fileMode) quitFlag = true;
  }
  return result;
}

}  // namespace vin
