// Running batch lines. Every line runs whatever became of the one before it: a program that
// cannot be started gets "Bad command or file name", a failed redirection or a missing file a
// line of its own, and the next line follows. Exit statuses of the programs are not looked at.
#include "frontend/interpreter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/io_result.h"
#include "common/text.h"
#include "common/text_file.h"
#include "frontend/batch_line.h"
#include "frontend/console.h"
#include "frontend/name_match.h"
#include "frontend/program_start.h"

namespace vin {
namespace {

inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kFileCreationError = "File creation error";
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kLineTooLong = "Line too long";
inline constexpr std::string_view kParameterMissing = "Required parameter missing";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";
inline constexpr std::string_view kUsage = "Usage: vincmd /C batchfile";

// A descriptor closed on every way out of a line.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool EndsWithExe(std::string_view name) {
  return name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".EXE";
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// "type": the file's bytes as they are, up to a character 26.
void typeFile(const std::string& name, int outputFd) {
  Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (file.get() < 0 || fstat(file.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
    WriteConsoleLine(kFileNotFound);
    return;
  }
  char buffer[1 << 14];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    size_t size = static_cast<size_t>(n);
    for (size_t i = 0; i < size; ++i) {
      if (buffer[i] == kEndOfFileChar) {
        WriteAll(outputFd, buffer, i);
        return;
      }
    }
    if (!WriteAll(outputFd, buffer, size)) return;
  }
}

// "del": every file of the pattern's directory whose name matches. Directories are left alone;
// the directory part of the pattern is taken as it is, without wildcards.
void deleteMatching(const std::string& pattern) {
  size_t slash = pattern.find_last_of('/');
  std::string directory = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::string prefix = slash == std::string::npos ? "" : directory;

  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) {
    WriteConsoleLine(kFileNotFound);
    return;
  }
  // Collect first: removing entries while reading the directory may skip or repeat some.
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    if (MatchesDosName(namePattern, entry->d_name)) matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);

  bool deleted = false;
  for (const std::string& name : matches) {
    std::string path = prefix + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) deleted = true;
  }
  if (!deleted) WriteConsoleLine(kFileNotFound);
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
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (line.appendOutput ? O_APPEND : O_TRUNC);
    output.reset(::open(line.outputName.c_str(), flags, 0666));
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

void runCommand(const BatchLine& line, const std::string& ownDirectory) {
  std::string command = UpperCase(line.words[0]);
  if (command == "TYPE" || command == "DEL") {
    if (!oneParameter(line)) return;
    if (command == "DEL") {
      deleteMatching(line.words[1]);
      return;
    }
    Descriptor input, output;
    if (!openRedirections(line, input, output)) return;
    typeFile(line.words[1], output.get() >= 0 ? output.get() : 1);
    return;
  }

  const char* searchPath = std::getenv("PATH");
  std::string program = findProgram(line.words[0], ownDirectory, searchPath ? searchPath : "");
  if (program.empty()) {
    WriteConsoleLine(kBadCommand);
    return;
  }
  Descriptor input, output;
  if (!openRedirections(line, input, output)) return;
  StartRequest start;
  start.path = program;
  start.params.assign(line.words.begin() + 1, line.words.end());
  start.inputFd = input.get();
  start.outputFd = output.get();
  if (RunProgram(start) != 0) WriteConsoleLine(kBadCommand);
}

void runLine(std::string_view text, const std::string& ownDirectory) {
  BatchLine line = parseBatchLine(text);
  switch (line.kind) {
    case LineKind::kEmpty:
      WriteConsoleLine("");
      return;
    case LineKind::kNothing:
      return;
    case LineKind::kSyntaxError:
      WriteConsoleLine(kSyntaxError);
      return;
    case LineKind::kTooLong:
      WriteConsoleLine(kLineTooLong);
      return;
    case LineKind::kBadCharacter:
      WriteConsoleLine(kBadCommand);
      return;
    case LineKind::kCommand:
      if (line.echo) WriteConsoleLine(text);
      runCommand(line, ownDirectory);
      return;
  }
}

}  // namespace

std::string findProgram(std::string_view name, const std::string& ownDirectory,
                        std::string_view searchPath) {
  std::vector<std::string> candidates = {std::string(name)};
  if (EndsWithExe(name)) candidates.emplace_back(name.substr(0, name.size() - 4));

  if (name.find('/') != std::string_view::npos) {
    for (const std::string& candidate : candidates) {
      if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
  }
  std::vector<std::string> directories;
  if (!ownDirectory.empty()) directories.push_back(ownDirectory);
  while (!searchPath.empty()) {
    size_t colon = searchPath.find(':');
    std::string_view entry = searchPath.substr(0, colon);
    if (!entry.empty()) directories.emplace_back(entry);
    if (colon == std::string_view::npos) break;
    searchPath.remove_prefix(colon + 1);
  }
  for (const std::string& directory : directories) {
    for (const std::string& candidate : candidates) {
      std::string path = directory + "/" + candidate;
      if (IsExecutableFile(path)) return path;
    }
  }
  return {};
}

void runBatchFile(const std::string& name, const std::string& ownDirectory) {
  TextFile batch;
  if (!batch.openRead(name)) StopOnIOError();
  std::string line;
  while (!batch.eof()) {
    // One character more than a line may hold tells an over-long line from a full one.
    batch.readLine(line, kBatchLineCapacity + 1);
    StopOnIOError();
    runLine(line, ownDirectory);
  }
  StopOnIOError();
  batch.close();
}

int runInterpreter(std::span<const std::string> params) {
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
  runBatchFile(batchName, OwnDirectory());
  return 0;
}

}  // namespace vin
