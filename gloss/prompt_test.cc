// vingloss at a terminal, as a person uses it: started in a pseudo-terminal of tmux, two lines
// typed and glossed one by one, then an empty line; and the same program with a pipe as its
// input, which waits for the end of the text and shows no prompt.
#include "gloss/prompt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/test_support.h"

namespace vin::gloss {
namespace {

using vin::testing::RunRequest;
using vin::testing::RunResult;

const std::string kVingloss = std::string(VIN_BIN_DIR) + "/vingloss";

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vin::testing::WriteFile(scratch_.file("tmux.conf"), "set -g remain-on-exit on\n");
  }
  void TearDown() override { tmux({"kill-server"}); }

  RunResult tmux(const std::vector<std::string>& args) {
    RunRequest request;
    request.argv = {"tmux", "-S", scratch_.file("socket"), "-f", scratch_.file("tmux.conf")};
    request.argv[0] = ::access("/usr/bin/tmux", X_OK) == 0 ? "/usr/bin/tmux" : "tmux";
    request.argv.insert(request.argv.end(), args.begin(), args.end());
    request.unsetEnv = {"TMUX"};
    request.setEnv = {"TERM=xterm"};
    return vin::testing::Run(request);
  }
  std::string screen() { return tmux({"capture-pane", "-p", "-S", "-", "-t", "vin"}).output; }
  void type(const std::string& text) {
    tmux({"send-keys", "-t", "vin", "-l", text});
    tmux({"send-keys", "-t", "vin", "Enter"});
  }
  template <typename Ready>
  bool waitFor(Ready ready) {
    for (int i = 0; i < 600; ++i) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  ScratchDir scratch_;
};

TEST(Prompt, OnlyPlainTextFromATerminalAnswersLineByLine) {
  GlossOptions plain;
  EXPECT_TRUE(wantsPrompt(plain, true));
  EXPECT_FALSE(wantsPrompt(plain, false));
  GlossOptions json = plain, file = plain, output = plain;
  json.kind = OutputKind::kJson;
  file.files = {"story.txt"};
  output.output = "out.txt";
  for (const GlossOptions& o : {json, file, output}) EXPECT_FALSE(wantsPrompt(o, true));
}

TEST_F(PromptTest, EachTypedLineIsGlossedAtOnceAndAnEmptyLineEnds) {
  const std::string prompt = kGlossPrompt;
  ASSERT_EQ(tmux({"new-session", "-d", "-s", "vin", "-x", "120", "-y", "40", "-c", "/", "sh",
                  "-c", "\"$0\"; echo \"[exit status $?]\"", kVingloss})
                .status,
            0);
  ASSERT_TRUE(waitFor([&] { return count(screen(), prompt) == 1; })) << screen();
  type("mi klama le zarci");
  // The gloss comes while the program still waits for more: no end of input was given.
  ASSERT_TRUE(waitFor([&] { return count(screen(), prompt) == 2; })) << screen();
  EXPECT_NE(screen().find("(*klama-1* mi {klama <*klama-2* [le zarci KU] VAU>})"),
            std::string::npos)
      << screen();
  EXPECT_NE(screen().find("Goer      me   come  destination the described market"),
            std::string::npos)
      << screen();
  // One empty line between the gloss and the next prompt, as vindrer3 leaves.
  EXPECT_NE(screen().find("*klama-1* KOhA GISMU *klama-2*   LE            GISMU\n\n" + prompt),
            std::string::npos)
      << screen();
  type("do cu cu");
  ASSERT_TRUE(waitFor([&] { return count(screen(), prompt) == 3; })) << screen();
  // The message names the line as it was typed.
  EXPECT_NE(screen().find("<stdin>:2:4: words \"cu cu\" left out: expected a predicate"),
            std::string::npos)
      << screen();
  type("");
  ASSERT_TRUE(waitFor([&] { return count(screen(), "[exit status ") == 1; })) << screen();
  EXPECT_EQ(count(screen(), "[exit status 1]"), 1u) << screen();
}

TEST_F(PromptTest, EndOfInputEndsItToo) {
  ASSERT_EQ(tmux({"new-session", "-d", "-s", "vin", "-x", "120", "-y", "40", "-c", "/", "sh",
                  "-c", "\"$0\"; echo \"[exit status $?]\"", kVingloss})
                .status,
            0);
  ASSERT_TRUE(waitFor([&] { return count(screen(), kGlossPrompt) == 1; })) << screen();
  type("coi");
  ASSERT_TRUE(waitFor([&] { return count(screen(), kGlossPrompt) == 2; })) << screen();
  tmux({"send-keys", "-t", "vin", "C-d"});
  ASSERT_TRUE(waitFor([&] { return count(screen(), "[exit status ") == 1; })) << screen();
  EXPECT_EQ(count(screen(), "[exit status 0]"), 1u) << screen();
}

TEST_F(PromptTest, PipedInputIsOneRunWithoutAPrompt) {
  RunRequest request;
  request.argv = {kVingloss};
  request.directory = "/";
  request.input = "mi klama\ndo cu cu\n";
  RunResult r = vin::testing::Run(request);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output.find(kGlossPrompt), std::string::npos);
  EXPECT_EQ(r.errors.find(kGlossPrompt), std::string::npos);
  // One text: the second line goes on the sentence of the first.
  EXPECT_EQ(r.errors,
            "<stdin>:2:4: words \"cu cu\" left out: expected a sumti, \"vau\" or a sentence "
            "separator\n");
}

}  // namespace
}  // namespace vin::gloss
