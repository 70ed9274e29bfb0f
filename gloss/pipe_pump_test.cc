// The pump between vingloss and its stages: a pipe full both ways never stops the loop, a
// reader that goes away breaks only its own pipe (the work waiting for a pipe to be written
// runs once all is written or its reader is gone), and the deadline and a stop end a run that
// a stage holds up.
#include "gloss/pipe_pump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

namespace vin::gloss {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A shell command with its standard input and output on pipes into the pump; its output is
// collected into `out`.
pid_t startShell(PipePump& pump, const std::string& script, const std::string& input,
                 std::string& out, size_t& sink, PipePump::OnEnd written = {}) {
  int in[2], back[2];
  EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
  EXPECT_EQ(::pipe2(back, O_CLOEXEC), 0);
  ChildSpec launch;
  launch.path = "/bin/sh";
  launch.params = {"-c", script};
  launch.inputFd = in[0];
  launch.outputFd = back[1];
  launch.defaultStopSignals = true;
  pid_t pid = 0;
  EXPECT_EQ(StartChild(launch, pid), 0);
  ::close(in[0]);
  ::close(back[1]);
  sink = pump.addSink(in[1]);
  pump.share(sink, &input);
  pump.close(sink, std::move(written));
  pump.addSource(back[0],
                 [&out](std::string_view bytes) {
                   out += bytes;
                   return true;
                 },
                 {});
  return pid;
}

std::string bigText() {
  std::string text;
  for (int i = 0; text.size() < (size_t{8} << 20); ++i) text += std::to_string(i) + " mi klama\n";
  return text;
}

void ignoreBrokenPipes() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

TEST(PipePump, FullPipesBothWaysAndAReaderThatLeaves) {
  ignoreBrokenPipes();
  std::string text = bigText();
  PipePump pump;
  std::string echoed, none;
  size_t echoSink = 0, leaverSink = 0;
  // cat gives back what it takes: its output pipe fills while its input pipe is full.
  int echoWritten = 0, leaverWritten = 0;
  pid_t echo = startShell(pump, "exec cat", text, echoed, echoSink, [&] {
    EXPECT_EQ(pump.pending(echoSink), 0u);
    ++echoWritten;
    return true;
  });
  // head takes a little and goes, breaking its input pipe.
  pid_t leaver = startShell(pump, "exec head -c 1000 >/dev/null", text, none, leaverSink, [&] {
    ++leaverWritten;
    return true;
  });
  EXPECT_EQ(pump.run(std::nullopt), PipePump::End::kDone);
  EXPECT_EQ(echoWritten, 1);
  EXPECT_EQ(leaverWritten, 1);
  // Nothing waits for a reader gone, so nothing held back for it stays held.
  EXPECT_EQ(pump.pending(leaverSink), 0u);
  WaitChild(echo, std::nullopt, false);
  WaitChild(leaver, std::nullopt, false);
  EXPECT_TRUE(echoed == text) << echoed.size() << " of " << text.size();
  EXPECT_FALSE(pump.broken(echoSink));
  EXPECT_TRUE(pump.broken(leaverSink));
}

// A stage that never reads: its full pipe holds the run only until the deadline.
TEST(PipePump, TheDeadlineEndsARunAFullPipeHoldsUp) {
  ignoreBrokenPipes();
  std::string text = bigText(), out;
  PipePump pump;
  size_t sink = 0;
  pid_t stuck = startShell(pump, "exec sleep 30", text, out, sink);
  auto began = Clock::now();
  EXPECT_EQ(pump.run(began + milliseconds(200)), PipePump::End::kTimedOut);
  EXPECT_LT(Clock::now() - began, milliseconds(1000));
  KillChild(stuck);
  WaitChild(stuck, std::nullopt, false);
}

// The stop lasts, so it is the last thing this test's process does.
TEST(PipePump, AStopEndsTheRunAtOnce) {
  ignoreBrokenPipes();
  std::string text = bigText(), out;
  PipePump pump;
  size_t sink = 0;
  pid_t stuck = startShell(pump, "exec sleep 30", text, out, sink);
  std::thread stopper([] {
    std::this_thread::sleep_for(milliseconds(100));
    RequestStop();
  });
  auto began = Clock::now();
  EXPECT_EQ(pump.run(std::nullopt), PipePump::End::kStopped);
  EXPECT_LT(Clock::now() - began, milliseconds(1000));
  stopper.join();
  KillChild(stuck);
  WaitChild(stuck, std::nullopt, false);
}

}  // namespace
}  // namespace vin::gloss
