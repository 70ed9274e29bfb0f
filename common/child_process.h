// Starting a program as a child process and waiting for its end, as the front end, the
// interpreter and vingloss all do it: directly by path with an argument array, never through a
// shell, and with the child bound to our life (it is killed when the thread that started it
// dies, even by SIGKILL, so no stage of a killed run goes on writing). A wait can carry a
// deadline and a stop that any thread or a signal handler may ask for; neither is polled for.
#ifndef VIN_COMMON_CHILD_PROCESS_H_
#define VIN_COMMON_CHILD_PROCESS_H_

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vin {

// A descriptor closed on every way out of a scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd);
  // Gives the descriptor up without closing it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

struct ChildSpec {
  std::string path;                 // the program file itself; no search is made
  std::vector<std::string> params;  // after the program's own name, which is `path`
  int inputFd = -1;                 // the child's standard input; -1 shares ours
  int outputFd = -1;                // its standard output
  int errorFd = -1;                 // its standard error
  // A further descriptor the child gets under the given number (above 2), as a program that
  // writes a second output to `/dev/fd/3` needs; -1 for none.
  int extraFd = -1;
  int extraFdNumber = 3;
  std::string directory;  // its current directory; empty for ours
  // A process group of its own, so that a kill reaches whatever it starts in turn. A child
  // that should see the terminal's Ctrl-C itself stays in ours.
  bool ownGroup = false;
  // The signal mask the child starts with; null for none blocked.
  const sigset_t* signalMask = nullptr;
  // SIGINT, SIGTERM, SIGHUP and SIGPIPE come to the child with their default action even where
  // we ignore them (a server ignores SIGPIPE); otherwise an ignored signal stays ignored.
  bool defaultStopSignals = false;
};

// Starts the child. Returns 0 and sets `pid`, or the errno of the failed start (a program that
// is missing or may not be run is told here, not by a child that ends with 127).
int StartChild(const ChildSpec& launch, pid_t& pid);

struct ChildEnd {
  bool exited = false;  // it called exit: `status` is its exit status
  int status = 0;
  int signal = 0;         // the signal that ended it, 0 when it exited
  bool timedOut = false;  // killed at the deadline
  bool stopped = false;   // killed because a stop was asked for
};

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// Waits for the child's end. At the deadline, or as soon as a stop is asked for (when
// `honourStop`), the child (with its group, if it has one) is killed and reaped.
ChildEnd WaitChild(pid_t pid, Deadline deadline, bool honourStop);

// SIGKILL to the child, and to its group when it leads one.
void KillChild(pid_t pid);

// A stop of every running wait: safe in a signal handler and from any thread. It lasts: every
// later WaitChild with `honourStop` kills its child at once.
void RequestStop();
bool StopRequested();
// Readable from the moment a stop is asked for, for a poll that waits on other descriptors
// too; -1 when it could not be made (then StopRequested alone tells).
int StopDescriptor();

}  // namespace vin

#endif  // VIN_COMMON_CHILD_PROCESS_H_
