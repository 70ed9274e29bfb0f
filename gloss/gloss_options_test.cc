/*
 * Runs the option reader on whole command lines and compares the settings, the flags made from
 * them, or the exact wording of the refusal. The tables pair each command line with its result,
 * and the tests on order and repetition show which options may come before others.
 */
#include "gloss/gloss_options.h"

#include <gtest/gtest.h>

namespace vin::gloss {
namespace {

// Joins the flags into one text so that a case can hold them as a literal. A space follows each
// flag, the last included, hence the one at the end of "-p -d -f1 ".
std::string lexon(const GlossOptions& options) {
  std::string out;
  for (const std::string& flag : lexonFlags(options)) out += flag + " ";
  return out;
}

// --numbers and --format=1 must give the same flags, and --format=2 must yield to --numbers. The
// case without options expects "-d", so a changed default shows up here.
TEST(GlossOptions, MapsToWhatVindrer3HandsOn) {
  struct Case {
    std::vector<std::string> params;
    bool numbers;
    std::string lexonFlags;
  } cases[] = {
      {{}, false, "-d "},
      {{"--numbers"}, true, "-p -d -f1 "},
      {{"--format=1"}, true, "-p -d -f1 "},
      {{"--format", "3"}, false, "-d -f3 "},
      {{"--terminators", "--sentence-blocks", "--punctuation"}, false, "-p -e -b -d "},
      {{"--format=2", "--numbers"}, true, "-p -d -f1 "},
      // Derived place renderings are vingloss's default; the option gives lexon3's own output.
      {{"--no-derived-places"}, false, ""},
  };
  for (const Case& c : cases) {
    OptionsResult r = readGlossOptions(c.params);
    std::string name = c.params.empty() ? "(none)" : c.params[0];
    // Stops the test at the first refusal, as the settings are not to be relied on then.
    ASSERT_EQ(r.error, "") << name;
    EXPECT_EQ(r.options.numbers, c.numbers) << name;
    EXPECT_EQ(lexon(r.options), c.lexonFlags) << name;
  }
}

// The first line has each kind of parameter in turn: "-o" takes "out" as its value, "-" stays a
// file, and "--html" after "--" is a file too, so the kind remains JSON.
TEST(GlossOptions, FilesOutputAndKinds) {
  std::vector<std::string> params = {"a.txt", "-o", "out", "-", "--json", "--", "--html"};
  OptionsResult r = readGlossOptions(params);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.files, (std::vector<std::string>{"a.txt", "-", "--html"}));
  EXPECT_EQ(r.options.output, "out");
  EXPECT_EQ(r.options.kind, OutputKind::kJson);
  // 65535 is the highest port accepted, and "-oX" has its value joined to the letter.
  std::vector<std::string> serve = {"--serve", "--port=65535", "--keep-work=w", "-oX"};
  r = readGlossOptions(serve);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.kind, OutputKind::kServe);
  EXPECT_EQ(r.options.port, 65535);
  EXPECT_EQ(r.options.keepWork, "w");
  EXPECT_EQ(r.options.output, "X");
}

TEST(GlossOptions, SameKindTwiceIsNoConflict) {
  // --port is accepted when it is read, so the error comes from --serve meeting the earlier
  // --json.
  std::vector<std::string> params = {"--json", "--json", "--port=1", "--serve"};
  EXPECT_EQ(readGlossOptions(params).error,
            "options --json and --serve ask for two kinds of output: give one");
  params = {"--html", "--html"};
  EXPECT_EQ(readGlossOptions(params).error, "");
  // The port stands before the option it depends on, which must not matter.
  params = {"--port=1", "--serve"};
  EXPECT_EQ(readGlossOptions(params).error, "");
}

// The cases cover both ways of failing: while a parameter is read, as with 65536, one past the
// top, and after the line is read, as with --port=0, which is in range but lacks --serve.
TEST(GlossOptions, RefusalsNameTheOption) {
  struct Case {
    std::vector<std::string> params;
    std::string error;
  } cases[] = {
      {{"--format=4"}, "option --format takes 1, 2 or 3, not \"4\""},
      {{"--format"}, "option --format needs a value"},
      {{"--port=-1"}, "option --port takes a number from 0 to 65535, not \"-1\""},
      {{"--port=65536"}, "option --port takes a number from 0 to 65535, not \"65536\""},
      {{"--port=80x"}, "option --port takes a number from 0 to 65535, not \"80x\""},
      {{"--numbers=yes"}, "option --numbers takes no value"},
      {{"--keep-work="}, "option --keep-work needs a file name"},
      {{"-x"}, "unknown option -x"},
      {{"--colour"}, "unknown option --colour"},
      {{"-o"}, "option --output needs a value"},
      {{"--html", "--json"}, "options --html and --json ask for two kinds of output: give one"},
      {{"--serve", "--html"}, "options --serve and --html ask for two kinds of output: give one"},
      {{"--port=0"}, "option --port is for --serve, which was not given"},
      {{"--port=8081", "--json"}, "option --port is for --serve, which was not given"},
      {{"--layout=reading"}, "option --layout is for --html, which was not given"},
      {{"--html", "--layout=tall"}, "option --layout takes boxes or reading, not \"tall\""},
  };
  // The first parameter labels a failure, so every case needs at least one.
  for (const Case& c : cases) EXPECT_EQ(readGlossOptions(c.params).error, c.error) << c.params[0];
}

}  // namespace
}  // namespace vin::gloss
