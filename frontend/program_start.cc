// Program starts through posix_spawn: the parameter list goes to the program as it is, so no
// character in it (blanks, quotes, ; | & $) means anything to anybody but the program itself.
#include "frontend/program_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "common/io_result.h"
#include "frontend/console.h"
#include "frontend/interrupts.h"

extern char** environ;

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
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(request.path.c_str()));
  for (const std::string& param : request.params) argv.push_back(const_cast<char*>(param.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (request.inputFd >= 0) posix_spawn_file_actions_adddup2(&actions, request.inputFd, 0);
  if (request.outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, request.outputFd, 1);

  // Interrupts wait until the program is known, so that none falls between its start and the
  // moment it can be passed on; the program itself starts with our mask as it was.
  sigset_t interrupts, saved;
  sigemptyset(&interrupts);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal);
  sigprocmask(SIG_BLOCK, &interrupts, &saved);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &saved);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  int err = posix_spawn(&pid, request.path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ProgramEnd end;
  if (err != 0) {
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    end.startFailure = StartFailureCode(err, request.path);
    return end;
  }
  SetRunningProgram(pid);
  sigprocmask(SIG_SETMASK, &saved, nullptr);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  SetRunningProgram(0);
  if (WIFEXITED(status)) {
    end.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.status = kInterruptedStatusBase + WTERMSIG(status);
  }
  return end;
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
