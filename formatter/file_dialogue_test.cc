// One pass of the dialogue over parameters and scripted answers: what it settles and what it
// says on the console.
#include "formatter/file_dialogue.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/io_result.h"

namespace vin {
namespace {

// Answers come from a script; everything shown is kept, each answer marked as "<answer>".
class ScriptedConsole : public Console {
 public:
  // The answers are copied into a deque because readLine takes them off the front, one per
  // question.
  explicit ScriptedConsole(std::vector<std::string> answers)
      : answers_(answers.begin(), answers.end()) {}
  bool write(std::string_view text) override {
    shown += text;
    return true;
  }
  ConsoleAnswer readLine(std::string& line, size_t capacity) override {
    // An exhausted script acts as the end of input and leaves no mark in `shown`, so a cancelled
    // question is followed directly by the cancel message.
    if (answers_.empty()) return ConsoleAnswer::kNoneLeft;
    // Cut to the capacity as the interface asks, so the mark in `shown` holds what the dialogue
    // received and not the whole scripted answer.
    line = answers_.front().substr(0, capacity);
    answers_.pop_front();
    shown += "<" + line + ">";
    return ConsoleAnswer::kGiven;
  }
  // Present only because the interface demands it; the dialogue reads through readLine alone.
  TextFile& standardInput() override { return unused_; }
  std::string shown;

 private:
  std::deque<std::string> answers_;
  TextFile unused_;
};

// Held as std::string so that the expected transcripts below can be put together with +.
const std::string kInQ(kInputQuestion);
const std::string kNumQ(kNumberingQuestion);
// Builds the output question around the proposed name the way the dialogue does, so a transcript
// also checks which default was offered.
std::string OutQ(const std::string& proposed) {
  return std::string(kOutputQuestionStart) + proposed + std::string(kOutputQuestionEnd);
}

// The wording is spelled out here because the transcripts below build their questions from the
// same constants as the dialogue, and would follow any change to them unnoticed.
TEST(FileDialogue, QuestionsAndMessagesReadExactly) {
  EXPECT_EQ(kUsageMessage,
            "Command format: \"BRAKIT [infile [outfile]] [-n]\". (\"-n\" turns off delim count)");
  EXPECT_EQ(kInQ, "What file for input (\".par\" is default delimiter): ");
  EXPECT_EQ(OutQ("x.fmt"), "What file for output (default is x.fmt): ");
  EXPECT_EQ(kNumQ, "Do you want delimiter numbering (Y/N)?: ");
}

// Between them the cases place "-n" before, between and after the names. In "x y -n z" the "z" is
// past the third parameter; were it examined, it would be a third name and a usage error. In
// "..\x.par" the backslash separates nothing, so the first dot is at index 0, the stem is empty
// and the output is ".fmt". The 40 letters are cut to 30, which leaves no room for an extension.
TEST(FileDialogue, ParametersSettleEverythingWithoutAsking) {
  struct Case {
    std::vector<std::string> parameters;
    const char* input;
    const char* output;
    bool numbering;
  } cases[] = {
      {{"x"}, "x.par", "x.fmt", true},
      {{"x.txt", "y"}, "x.txt", "y.fmt", true},
      {{"x", "y.out"}, "x.par", "y.out", true},
      {{"x", "-n"}, "x.par", "x.fmt", false},
      {{"-n", "x"}, "x.par", "x.fmt", false},
      {{"x", "y", "-n"}, "x.par", "y.fmt", false},
      {{"x", "-n", "y"}, "x.par", "y.fmt", false},
      {{"-n", "x", "y"}, "x.par", "y.fmt", false},
      {{"a.b.c"}, "a.b.c", "a.fmt", true},
      {{"..\\x.par"}, "..\\x.par", ".fmt", true},
      {{"./in.par"}, "./in.par", "./in.fmt", true},
      {{"sub.d/x.par"}, "sub.d/x.par", "sub.d/x.fmt", true},
      {{"sub.d/x", "out.d/y"}, "sub.d/x.par", "out.d/y.fmt", true},
      {{"../a.b/c"}, "../a.b/c.par", "../a.b/c.fmt", true},
      {{"x", "y", "-n", "z"}, "x.par", "y.fmt", false},
      {{"vintemp.g$2", "vintemp.g$3"}, "vintemp.g$2", "vintemp.g$3", true},
      // The standard streams' name takes no extension, and standard input's output defaults to
      // standard output.
      {{"-"}, "-", "-", true},
      {{"-", "-n"}, "-", "-", false},
      {{"-", "y"}, "-", "y.fmt", true},
      {{"x", "-"}, "x.par", "-", true},
      {{"-", "/dev/stdout", "-n"}, "-", "/dev/stdout", false},
      // An open descriptor's name is written as named, whatever the shell sent it to.
      {{"x", "/dev/stderr"}, "x.par", "/dev/stderr", true},
      {{"x", "/dev/fd/1"}, "x.par", "/dev/fd/1", true},
      {{std::string(40, 'p')},
       "pppppppppppppppppppppppppppppp",
       "pppppppppppppppppppppppppppppp",
       true},
  };
  for (const Case& c : cases) {
    std::string name = ::testing::PrintToString(c.parameters);
    // With no answers to give, any question asked would show up in `shown` and also cancel the
    // dialogue, so the checks below catch it twice.
    ScriptedConsole console({});
    DialogueState state;
    fileDialogue(c.parameters, console, state);
    EXPECT_EQ(console.shown, "") << name;
    EXPECT_FALSE(state.cancelled) << name;
    EXPECT_EQ(state.dialogueMessage.view(), "") << name;
    EXPECT_EQ(state.inputName.view(), c.input) << name;
    EXPECT_EQ(state.outputName.view(), c.output) << name;
    EXPECT_EQ(state.numbering, c.numbering) << name;
  }
}

// The cases cover a third file name, a switch in the wrong case, an unknown switch, "--" and a
// repeated "-n". "?" is no error but takes the same path and shows the same text, and it does so
// even between two good names.
TEST(FileDialogue, UsageErrorsCancelAfterTheUsageMessage) {
  const std::vector<std::string> cases[] = {
      {"x", "y", "z"}, {"-N"},          {"?"},           {"x", "-n", "-n"},
      {"-q", "x"},     {"x", "?", "y"}, {"-", "-", "-"}, {"--", "x"},
  };
  for (const std::vector<std::string>& parameters : cases) {
    std::string name = ::testing::PrintToString(parameters);
    // The answer is there to be left alone: had a question been asked, both its text and "<never
    // read>" would appear in `shown`.
    ScriptedConsole console({"never read"});
    DialogueState state;
    fileDialogue(parameters, console, state);
    EXPECT_EQ(console.shown,
              "Command format: \"BRAKIT [infile [outfile]] [-n]\". (\"-n\" turns off delim count)\n"
              "Processing cancelled\n\n")
        << name;
    EXPECT_TRUE(state.cancelled) << name;
  }
}

// Running out of answers ends the same way as "*". In the last case "x" settles the input, the
// output question finds the script empty, and the cancel message comes straight after that
// question.
TEST(FileDialogue, StarCancelsAsParameterOrTypedName) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::vector<std::string> answers;
    std::string shown;
  } cases[] = {
      {"parameter", {"x", "*"}, {}, "Processing cancelled\n\n"},
      {"typed", {}, {"*"}, kInQ + "<*>Processing cancelled\n\n"},
      {"no answer left", {}, {}, kInQ + "Processing cancelled\n\n"},
      {"no answer to the output question",
       {},
       {"x"},
       kInQ + "<x>" + OutQ("x.fmt") + "Processing cancelled\n\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.answers);
    DialogueState state;
    fileDialogue(c.parameters, console, state);
    EXPECT_EQ(console.shown, c.shown) << c.name;
    EXPECT_TRUE(state.cancelled) << c.name;
  }
}

// Each transcript fixes the order of questions and answers as well as the result. An output answer
// of one blank keeps the default, but " o" replaces it and keeps its blank, giving " o.fmt". With
// "-n" as the only parameter the names are still asked for and just the numbering question drops
// out. The 27-character name has room for three characters of either extension, hence ".pa" and
// ".fm".
TEST(FileDialogue, TypedAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::vector<std::string> answers;
    std::string shown;
    // An empty message marks a pass that settled everything; otherwise this is the text that ended
    // it.
    const char* message;
    const char* input;
    const char* output;
    bool numbering;
  } cases[] = {
      {"defaults",
       {},
       {"x", "", "y"},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ + "<y>",
       "",
       "x.par",
       "x.fmt",
       true},
      {"yes counts as y",
       {},
       {"x", "", "yes"},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ + "<yes>",
       "",
       "x.par",
       "x.fmt",
       true},
      {"Y and more",
       {},
       {"x", "", "Yq"},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ + "<Yq>",
       "",
       "x.par",
       "x.fmt",
       true},
      {"N",
       {},
       {"x", "", "N"},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ + "<N>",
       "",
       "x.par",
       "x.fmt",
       false},
      {"typed standard input",
       {},
       {"-", "", "n"},
       kInQ + "<->" + OutQ("-") + "<>" + kNumQ + "<n>",
       "",
       "-",
       "-",
       false},
      {"typed output",
       {},
       {"a.txt", "b", "n"},
       kInQ + "<a.txt>" + OutQ("a.fmt") + "<b>" + kNumQ + "<n>",
       "",
       "a.txt",
       "b.fmt",
       false},
      {"blank output keeps the default",
       {},
       {"x", " ", "y"},
       kInQ + "<x>" + OutQ("x.fmt") + "< >" + kNumQ + "<y>",
       "",
       "x.par",
       "x.fmt",
       true},
      {"leading blank replaces",
       {},
       {"x", " o", "y"},
       kInQ + "<x>" + OutQ("x.fmt") + "< o>" + kNumQ + "<y>",
       "",
       "x.par",
       " o.fmt",
       true},
      {"-n skips the numbering question",
       {"-n"},
       {"x", ""},
       kInQ + "<x>" + OutQ("x.fmt") + "<>",
       "",
       "x.par",
       "x.fmt",
       false},
      {"long name cut after its extension",
       {},
       {"abcdefghijklmnopqrstuvwxyz0", "", "y"},
       kInQ + "<abcdefghijklmnopqrstuvwxyz0>" + OutQ("abcdefghijklmnopqrstuvwxyz0.fm") + "<>" +
           kNumQ + "<y>",
       "",
       "abcdefghijklmnopqrstuvwxyz0.pa",
       "abcdefghijklmnopqrstuvwxyz0.fm",
       true},
      {"empty input name",
       {},
       {""},
       kInQ + "<>Enter valid file name for input (* to cancel)\n\n",
       "Enter valid file name for input (* to cancel)",
       "",
       "",
       true},
      {"bad numbering answer",
       {},
       {"x", "", "q"},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ +
           "<q>Please enter Y or N for delimiter "
           "numbering\n\n",
       "Please enter Y or N for delimiter numbering",
       "x.par",
       "x.fmt",
       true},
      {"empty numbering answer",
       {},
       {"x", "", ""},
       kInQ + "<x>" + OutQ("x.fmt") + "<>" + kNumQ +
           "<>Please enter Y or N for delimiter "
           "numbering\n\n",
       "Please enter Y or N for delimiter numbering",
       "x.par",
       "x.fmt",
       true},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.answers);
    DialogueState state;
    fileDialogue(c.parameters, console, state);
    EXPECT_EQ(console.shown, c.shown) << c.name;
    // An unusable answer ends the pass without cancelling, which is what lets the caller run
    // another one.
    EXPECT_FALSE(state.cancelled) << c.name;
    EXPECT_EQ(state.dialogueMessage.view(), c.message) << c.name;
    // The names and the switch are compared only after a settled pass; in the cases that end with
    // a message, those expected values go unchecked.
    if (*c.message == '\0') {
      EXPECT_EQ(state.inputName.view(), c.input) << c.name;
      EXPECT_EQ(state.outputName.view(), c.output) << c.name;
      EXPECT_EQ(state.numbering, c.numbering) << c.name;
    }
  }
}

// Fails the `failAt`-th operation (writes and reads counted together, from 1) with code 160.
class FailingConsole : public Console {
 public:
  explicit FailingConsole(int failAt) : failAt_(failAt) {}
  bool write(std::string_view) override { return step(); }
  ConsoleAnswer readLine(std::string& line, size_t) override {
    // The same answer serves every question. As a numbering answer "x" would be refused, but with
    // failAt at 6 or below that read is the one that fails.
    line = "x";
    return step() ? ConsoleAnswer::kGiven : ConsoleAnswer::kFailed;
  }
  TextFile& standardInput() override { return unused_; }
  int operations = 0;

 private:
  TextFile unused_;
  // Counts before comparing, so the failing operation is itself included in `operations`.
  bool step() {
    if (++operations != failAt_) return true;
    SetIOResult(kDeviceWriteFault);
    return false;
  }
  int failAt_;
};

// Every console operation of a fully asked pass is made to fail once, and so are the two messages
// that need no question. For "?" the failure hits the usage line, for "*" the cancel message at
// the end of the pass.
TEST(FileDialogue, AFailedConsoleEndsThePassWithItsCode) {
  // Input question, answer, output question, answer, numbering question, answer; then a
  // usage message and a dialogue message alone.
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    int failAt;
  } cases[] = {
      {"input question", {}, 1},   {"input answer", {}, 2},       {"output question", {}, 3},
      {"output answer", {}, 4},    {"numbering question", {}, 5}, {"numbering answer", {}, 6},
      {"usage message", {"?"}, 1}, {"cancel message", {"*"}, 1},
  };
  for (const Case& c : cases) {
    FailingConsole console(c.failAt);
    DialogueState state;
    EXPECT_FALSE(fileDialogue(c.parameters, console, state)) << c.name;
    // Equal counts show that nothing was written or read after the failure. With failAt 5, two
    // questions and two answers succeed, the numbering question fails, and its answer is never
    // requested.
    EXPECT_EQ(console.operations, c.failAt) << c.name;
    EXPECT_EQ(IOResult(), kDeviceWriteFault) << c.name;
  }
}

// Both passes share one state and one script, each using three answers: input name, blank output,
// numbering. The second must replace the first's "x.par", "x.fmt" and switched-off numbering with
// its own results.
TEST(FileDialogue, EachPassStartsAfresh) {
  ScriptedConsole console({"x", "", "n", "y", "", "y"});
  DialogueState state;
  fileDialogue({}, console, state);
  EXPECT_FALSE(state.numbering);
  fileDialogue({}, console, state);
  EXPECT_EQ(state.inputName.view(), "y.par");
  EXPECT_EQ(state.outputName.view(), "y.fmt");
  EXPECT_TRUE(state.numbering);
}

}  // namespace
}  // namespace vin
