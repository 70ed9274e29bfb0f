// Test support for the translator's data layer: runs a step that may end the program in a child
// process, to see what it wrote on standard output and how it ended.
#ifndef VIN_LEXDATA_CHILD_PROCESS_H_
#define VIN_LEXDATA_CHILD_PROCESS_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace vin {

struct ChildResult {
  int status = -1;  // the exit status, -1 when the child did not exit normally
  std::string output;
};

// Runs `step` in a child process with standard output caught; the child exits 0 if the step
// returns.
inline ChildResult runInChild(const std::function<void()>& step) {
  std::fflush(stdout);
  int fds[2];
  ChildResult result;
  if (pipe(fds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    step();
    std::fflush(stdout);
    _exit(0);
  }
  close(fds[1]);
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace vin

#endif  // VIN_LEXDATA_CHILD_PROCESS_H_
