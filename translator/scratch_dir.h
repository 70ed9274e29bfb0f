// Test support for the translator's data layer: a scratch directory that lives as long as the
// test, and a way to run a step that may end the program in a child process and see what it
// wrote on standard output and how it ended.
#ifndef VIN_TRANSLATOR_SCRATCH_DIR_H_
#define VIN_TRANSLATOR_SCRATCH_DIR_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace vin {

class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/lexdata-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "/tmp";
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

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

#endif  // VIN_TRANSLATOR_SCRATCH_DIR_H_
