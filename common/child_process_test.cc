// Children started, waited for and killed: the end they report, a deadline and a stop that end
// them at once, and the two ways a child dies with us (its group, our death).
#include "common/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "common/scratch_dir.h"

namespace vin {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

ChildSpec Shell(const std::string& script) {
  ChildSpec launch;
  launch.path = "/bin/sh";
  launch.params = {"-c", script};
  return launch;
}

// Running, not gone nor a zombie waiting for a reaper that may be slow in a container.
bool Alive(pid_t pid) {
  std::string stat = ReadFileText("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Waits up to two seconds for a process that is not our child to go.
bool GoneSoon(pid_t pid) {
  for (int i = 0; i < 200 && Alive(pid); ++i) std::this_thread::sleep_for(milliseconds(10));
  return !Alive(pid);
}

TEST(ChildProcess, ReportsExitStatusSignalAndFailedStart) {
  pid_t pid = 0;
  ASSERT_EQ(StartChild(Shell("exit 3"), pid), 0);
  ChildEnd end = WaitChild(pid, std::nullopt, false);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 3);

  ASSERT_EQ(StartChild(Shell("kill -TERM $$"), pid), 0);
  end = WaitChild(pid, std::nullopt, false);
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, SIGTERM);

  ChildSpec missing;
  missing.path = "/no/such/program";
  EXPECT_EQ(StartChild(missing, pid), ENOENT);
  ChildSpec directory;
  directory.path = "/bin/true";
  directory.directory = "/no/such/directory";
  EXPECT_EQ(StartChild(directory, pid), ENOENT);
}

TEST(ChildProcess, TakesItsFilesAndDirectory) {
  ScratchDir dir;
  Descriptor out(::open(dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  ChildSpec launch = Shell("pwd; echo oops >&2");
  launch.outputFd = out.get();
  launch.errorFd = out.get();
  launch.directory = dir.path();
  pid_t pid = 0;
  ASSERT_EQ(StartChild(launch, pid), 0);
  EXPECT_TRUE(WaitChild(pid, std::nullopt, false).exited);
  EXPECT_EQ(ReadFileText(dir.file("out")), dir.path() + "\noops\n");

  // A second output on descriptor 3, made close-on-exec as every descriptor of ours is; and
  // one that already has the number the child wants.
  for (int number : {3, 0}) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    Descriptor read(fds[0]), write(fds[1]);
    ChildSpec extra = Shell("echo records >/dev/fd/" + std::to_string(number == 0 ? fds[1] : 3));
    extra.extraFd = fds[1];
    extra.extraFdNumber = number == 0 ? fds[1] : number;
    ASSERT_EQ(StartChild(extra, pid), 0);
    write.reset(-1);
    EXPECT_TRUE(WaitChild(pid, std::nullopt, false).exited);
    char got[16] = {};
    EXPECT_EQ(::read(read.get(), got, sizeof got), 8) << number;
    EXPECT_EQ(std::string(got), "records\n") << number;
  }
}

TEST(ChildProcess, DeadlineKillsTheWholeGroupAtOnce) {
  ScratchDir dir;
  ChildSpec launch = Shell("sleep 30 & echo $! > " + dir.file("grandchild") + "; wait");
  launch.ownGroup = true;
  pid_t pid = 0;
  ASSERT_EQ(StartChild(launch, pid), 0);
  Clock::time_point start = Clock::now();
  ChildEnd end = WaitChild(pid, start + milliseconds(300), false);
  auto took = Clock::now() - start;
  EXPECT_TRUE(end.timedOut);
  EXPECT_EQ(end.signal, SIGKILL);
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(1500));
  pid_t grandchild = std::stoi(ReadFileText(dir.file("grandchild")));
  EXPECT_TRUE(GoneSoon(grandchild));
}

TEST(ChildProcess, AStopEndsEveryWaitAndLasts) {
  pid_t pid = 0;
  ASSERT_EQ(StartChild(Shell("exec sleep 30"), pid), 0);
  std::thread stopper([] {
    std::this_thread::sleep_for(milliseconds(100));
    RequestStop();
  });
  Clock::time_point start = Clock::now();
  ChildEnd end = WaitChild(pid, std::nullopt, true);
  stopper.join();
  EXPECT_TRUE(end.stopped);
  EXPECT_LT(Clock::now() - start, milliseconds(1500));

  // A wait that ignores the stop still sees its child through.
  ASSERT_EQ(StartChild(Shell("exit 0"), pid), 0);
  EXPECT_TRUE(WaitChild(pid, std::nullopt, false).exited);
  ASSERT_EQ(StartChild(Shell("exec sleep 30"), pid), 0);
  EXPECT_TRUE(WaitChild(pid, std::nullopt, true).stopped);
}

TEST(ChildProcess, DiesWhenItsParentIsKilled) {
  ScratchDir dir;
  std::string pidFile = dir.file("child");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t parent = ::fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    pid_t child = 0;
    if (StartChild(Shell("exec sleep 30"), child) != 0) ::_exit(1);
    std::string text = std::to_string(child);
    if (::write(ready[1], text.data(), text.size()) < 0) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char buffer[32] = {};
  ssize_t n = ::read(ready[0], buffer, sizeof buffer - 1);
  ::close(ready[0]);
  ASSERT_GT(n, 0);
  pid_t child = std::stoi(buffer);
  EXPECT_TRUE(Alive(child));
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  EXPECT_TRUE(GoneSoon(child));
}

}  // namespace
}  // namespace vin
