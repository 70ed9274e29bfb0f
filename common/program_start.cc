// Program starts with an argument array: the parameter list goes to the program as it is, so no
// character in it (blanks, quotes, ; | & $) means anything to anybody but the program itself.
#include "common/program_start.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "common/child_process.h"
#include "common/console.h"
#include "common/interrupts.h"
#include "common/io_result.h"
#include "common/text.h"
#include "common/text_file.h"

namespace vin {
namespace {

struct FailureLine {
  int code;
  std::string_view text;
};

constexpr FailureLine kFailureLines[] = {
    {kStartFileNotFound, "DosErr=2, File not found"},
    {kStartPathNotFound, "DosErr=3, Path not found"},
    {kStartAccessDenied, "DosErr=5, Access denied"},
    {kStartInvalidHandle, "DosErr=6, Invalid handle"},
    {kStartNoMemory, "DosErr=8, Not enough memory"},
    {kStartBadEnvironment, "DosErr=10, Invalid environment"},
    {kStartBadFormat, "DosErr=11, Invalid format"},
    {kStartNoMoreFiles, "DosErr=18, No more files"},
};

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool EndsWithExe(std::string_view name) {
  return name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".EXE";
}

}  // namespace

int StartFailureCode(int err, std::string_view path) {
  switch (err) {
    case ENOENT:
      // A missing directory on the way is "Path not found", as for the files.
      return CodeFromErrno(err, path, false) == kPathNotFound ? kStartPathNotFound
                                                              : kStartFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kStartPathNotFound;
    case EBADF:
    case EMFILE:
    case ENFILE:
      return kStartInvalidHandle;
    case ENOMEM:
    case EAGAIN:
      return kStartNoMemory;
    case E2BIG:
      return kStartBadEnvironment;
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
      return kStartBadFormat;
    default:
      // EACCES, EPERM, EISDIR, ETXTBSY and whatever else refuses the start: the program is
      // there but may not be run. Every failure gets a line, none passes in silence.
      return kStartAccessDenied;
  }
}

std::string_view StartFailureText(int code) {
  for (const FailureLine& line : kFailureLines) {
    if (line.code == code) return line.text;
  }
  return {};
}

void reportStartFailure(int code) {
  std::string_view text = StartFailureText(code);
  if (!text.empty()) WriteConsoleLine(text);
}

ProgramEnd RunProgram(const StartRequest& request) {
  ChildSpec launch;
  launch.path = request.path;
  launch.params = request.params;
  launch.inputFd = request.inputFd;
  launch.outputFd = request.outputFd;

  // Interrupts wait until the program is known, so that none falls between its start and the
  // moment it can be passed on; the program itself starts with our mask as it was.
  sigset_t interrupts, saved;
  sigemptyset(&interrupts);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal);
  sigprocmask(SIG_BLOCK, &interrupts, &saved);
  launch.signalMask = &saved;

  pid_t pid = 0;
  int err = StartChild(launch, pid);
  ProgramEnd end;
  if (err != 0) {
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    end.startFailure = StartFailureCode(err, request.path);
    return end;
  }
  SetRunningProgram(pid);
  sigprocmask(SIG_SETMASK, &saved, nullptr);

  ChildEnd childEnd = WaitChild(pid, std::nullopt, false);
  SetRunningProgram(0);
  end.status = childEnd.exited ? childEnd.status : kInterruptedStatusBase + childEnd.signal;
  return end;
}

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
    // A relative entry (".", "bin") or one naming the current directory would run a program
    // planted where the text is.
    if (!entry.empty() && entry.front() == '/' && !SameFile(std::string(entry), ".")) {
      directories.emplace_back(entry);
    }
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

std::string PipelineDirectory(const std::string& ownDirectory, std::string_view probe) {
  auto holds = [&](const std::string& dir) {
    return ::access((dir + "/" + std::string(probe)).c_str(), X_OK) == 0;
  };
  if (holds(ownDirectory)) return ownDirectory;
  std::string installed = ownDirectory + "/" + std::string(kPipelineProgramDir);
  if (holds(installed)) {
    // Messages name the directory plainly, not through "..".
    char* real = ::realpath(installed.c_str(), nullptr);
    if (real != nullptr) {
      installed = real;
      std::free(real);
    }
    return installed;
  }
  return ownDirectory;
}

std::string OwnDirectory() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace vin
