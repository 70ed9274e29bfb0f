// vindrer3 as a person uses it: started in a terminal under tmux, a sentence typed at the
// prompt and then an empty line, and the screen read back. Skips when tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "common/test_support.h"

namespace vin {
namespace {

using testing::RunRequest;
using testing::RunResult;
using testing::StandInPipeline;
using testing::WriteFile;

const char* FindTmux() {
  for (const char* path : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return nullptr;
}

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = FindTmux();
    if (tmux_ == nullptr) GTEST_SKIP() << "tmux is not installed";
    // A server of our own: remain-on-exit keeps the screen after the program has ended.
    WriteFile(scratch_.file("tmux.conf"), "set -g remain-on-exit on\n");
  }
  void TearDown() override {
    if (tmux_ != nullptr) tmux({"kill-server"});
  }

  RunResult tmux(const std::vector<std::string>& args) {
    RunRequest request;
    request.argv = {tmux_, "-S", scratch_.file("socket"), "-f", scratch_.file("tmux.conf")};
    request.argv.insert(request.argv.end(), args.begin(), args.end());
    request.unsetEnv = {"TMUX", "COMSPEC"};
    request.setEnv = {"TERM=xterm"};
    return testing::Run(request);
  }
  // With the history: once the program has ended, tmux may scroll its first line out of view.
  std::string screen() { return tmux({"capture-pane", "-p", "-S", "-", "-t", "vin"}).output; }

  // Waits for the screen to show what `ready` looks for; gives up after a generous while so
  // that a broken program fails the test instead of hanging it.
  template <typename Ready>
  bool waitFor(Ready ready) {
    for (int i = 0; i < 600; ++i) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  const char* tmux_ = nullptr;
  ScratchDir scratch_;
  StandInPipeline pipeline_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST_F(TmuxTest, SentenceThenEmptyLine) {
  const std::string prompt = "(<ENTER> to quit)-->";
  ASSERT_EQ(tmux({"new-session", "-d", "-s", "vin", "-x", "100", "-y", "30", "-c", pipeline_.run(),
                  "sh", "-c", "\"$0\"; echo \"[exit status $?]\"", pipeline_.vindrer3()})
                .status,
            0);
  ASSERT_TRUE(waitFor([&] { return Count(screen(), prompt) == 1; })) << screen();

  tmux({"send-keys", "-t", "vin", "-l", "coi"});
  tmux({"send-keys", "-t", "vin", "Enter"});
  ASSERT_TRUE(waitFor([&] { return Count(screen(), prompt) == 2; })) << screen();
  tmux({"send-keys", "-t", "vin", "Enter"});
  // tmux does not always learn the exit status of a pane, so the test's own shell shows it.
  ASSERT_TRUE(waitFor([&] { return Count(screen(), "[exit status ") == 1; })) << screen();
  EXPECT_EQ(Count(screen(), "[exit status 0]"), 1u) << screen();

  std::vector<std::string> lines = Lines(screen());
  ASSERT_GE(lines.size(), 6u) << screen();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{prompt + "coi", "", "coi", "", "translated: coi", prompt}))
      << screen();
  EXPECT_EQ(pipeline_.log(),
            "parser [-f] [-t] stdin=[coi\r]\n"
            "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
            "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
            "lexon3 [i=vintemp.g$3] [-]\n");
}

}  // namespace
}  // namespace vin
