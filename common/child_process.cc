// The child is made as posix_spawn makes it, with clone sharing our memory until its exec, so a
// start costs no copy of a large parent; it differs in one step posix_spawn cannot take: the
// parent-death signal, set in the child before the exec. A wait watches the child through a
// pidfd and the stop through a pipe, in one poll, so an end is seen the moment it happens.
#include "common/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <memory>
#include <thread>

extern char** environ;

namespace vin {
namespace {

using Clock = std::chrono::steady_clock;

// The stop's pipe: one byte written stays unread, so every poll that watches it wakes.
struct StopPipe {
  int fds[2] = {-1, -1};
  StopPipe() {
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) fds[0] = fds[1] = -1;
  }
};
StopPipe stopPipe;
volatile sig_atomic_t stopAsked = 0;

struct ChildArgs {
  const ChildSpec* launch;
  char** argv;
  pid_t parent;
  sigset_t mask;
  volatile int startError;
};

// Runs in the child on the parent's memory: only async-signal-safe calls, nothing written but
// `startError`. It ends by returning, which ends the child, rather than by _exit: a sanitizer
// takes a call that does not return on this small stack for a stack switch gone wrong.
int ChildMain(void* raw) {
  ChildArgs* args = static_cast<ChildArgs*>(raw);
  const ChildSpec& launch = *args->launch;
  // A caught signal would run the parent's handler on the parent's memory before the exec.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction old;
    if (::sigaction(signal, nullptr, &old) != 0) continue;
    bool caught = old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN;
    bool stop = signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGPIPE;
    if (caught || (stop && launch.defaultStopSignals && old.sa_handler == SIG_IGN)) {
      struct sigaction action {};
      action.sa_handler = SIG_DFL;
      ::sigaction(signal, &action, nullptr);
    }
  }
  int err = 0;
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) err = errno;
  // The parent may have died before the signal was asked for.
  if (err == 0 && ::getppid() != args->parent) err = ESRCH;
  if (err == 0 && launch.ownGroup && ::setpgid(0, 0) != 0) err = errno;
  int fds[3] = {launch.inputFd, launch.outputFd, launch.errorFd};
  for (int target = 0; target < 3 && err == 0; ++target) {
    if (fds[target] >= 0 && fds[target] != target && ::dup2(fds[target], target) < 0) err = errno;
  }
  if (err == 0 && launch.extraFd >= 0) {
    // dup2 onto itself would keep the close-on-exec flag the descriptor was made with.
    if (launch.extraFd == launch.extraFdNumber) {
      if (::fcntl(launch.extraFd, F_SETFD, 0) != 0) err = errno;
    } else if (::dup2(launch.extraFd, launch.extraFdNumber) < 0) {
      err = errno;
    }
  }
  if (err == 0 && !launch.directory.empty() && ::chdir(launch.directory.c_str()) != 0) err = errno;
  if (err == 0) {
    ::sigprocmask(SIG_SETMASK, &args->mask, nullptr);
    ::execve(launch.path.c_str(), args->argv, environ);
    err = errno;
  }
  args->startError = err;
  return 127;
}

constexpr size_t kChildStackBytes = 64 * 1024;

ChildEnd Reap(pid_t pid, ChildEnd end) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return end;
  }
  if (WIFEXITED(status)) {
    end.exited = true;
    end.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

int TimeoutMilliseconds(const Deadline& deadline) {
  if (!deadline) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > 1'000'000 ? 1'000'000 : static_cast<int>(left.count());
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void Descriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int StartChild(const ChildSpec& launch, pid_t& pid) {
  std::vector<std::string> argvText = {launch.path};
  argvText.insert(argvText.end(), launch.params.begin(), launch.params.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  ChildArgs args{&launch, argv.data(), ::getpid(), {}, 0};
  if (launch.signalMask != nullptr) {
    args.mask = *launch.signalMask;
  } else {
    sigemptyset(&args.mask);
  }
  std::unique_ptr<char[]> stack(new char[kChildStackBytes]);

  // No signal may run a handler in the child while it shares our memory.
  sigset_t all, saved;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &saved);
  pid_t child =
      ::clone(ChildMain, stack.get() + kChildStackBytes, CLONE_VM | CLONE_VFORK | SIGCHLD, &args);
  int cloneError = errno;
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  if (child < 0) return cloneError;
  if (args.startError != 0) {
    Reap(child, {});
    return args.startError;
  }
  pid = child;
  return 0;
}

void KillChild(pid_t pid) {
  if (pid <= 0) return;
  if (::getpgid(pid) == pid) ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
}

ChildEnd WaitChild(pid_t pid, Deadline deadline, bool honourStop) {
  ChildEnd end;
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  auto stopNow = [&] { return honourStop && stopAsked; };
  while (true) {
    if (stopNow()) {
      end.stopped = true;
      break;
    }
    int timeout = TimeoutMilliseconds(deadline);
    int ready = 0;
    if (pidfd >= 0) {
      pollfd watched[2] = {{pidfd, POLLIN, 0}, {stopPipe.fds[0], POLLIN, 0}};
      ready = ::poll(watched, honourStop && stopPipe.fds[0] >= 0 ? 2 : 1, timeout);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0 && (watched[0].revents != 0)) break;
    } else {
      // A kernel without pidfds: a short sleep between looks, still bounded by the deadline.
      int status = 0;
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid || (done < 0 && errno != EINTR)) {
        ChildEnd ended;
        if (done == pid && WIFEXITED(status)) {
          ended.exited = true;
          ended.status = WEXITSTATUS(status);
        } else if (done == pid && WIFSIGNALED(status)) {
          ended.signal = WTERMSIG(status);
        }
        return ended;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (deadline && Clock::now() >= *deadline) {
      end.timedOut = true;
      break;
    }
  }
  if (end.stopped || end.timedOut) KillChild(pid);
  if (pidfd >= 0) ::close(pidfd);
  return Reap(pid, end);
}

void RequestStop() {
  stopAsked = 1;
  if (stopPipe.fds[1] >= 0) {
    char byte = 1;
    ssize_t ignored = ::write(stopPipe.fds[1], &byte, 1);
    (void)ignored;
  }
}

bool StopRequested() { return stopAsked != 0; }

int StopDescriptor() { return stopPipe.fds[0]; }

}  // namespace vin
