// The command line of lexon3, one row per parameter list.
#include "translator/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin {
namespace {

// Feeds parameter lists to readOptions and format digits to setFormat, then compares the resulting
// fields of a TranslatorState. The option table checks the fields alone; the returned list of
// ignored parameters has its own test, as does the cut of overlong ones. The format test writes
// optFormat directly, so it does not depend on the parsing.
struct OptionCase {
  const char* name;
  std::vector<std::string_view> parameters;
  std::string input;
  std::string output;
  char punctuation;
  char elided;
  char brk;
  char format;
};

// The expected 'N', 'Y', 'N', '2' in the first row are the defaults, so in every other row a
// differing value shows what its parameters changed. Note that "-e" turns its option to 'N' while
// "-p" and "-b" turn theirs to 'Y'.
TEST(CommandLineTest, ReadsEachOptionByItsFirstTwoCharacters) {
  const OptionCase cases[] = {
      {"nothing", {}, "", "", 'N', 'Y', 'N', '2'},
      {"names", {"i=vintemp.g$3", "o=out.txt"}, "vintemp.g$3", "out.txt", 'N', 'Y', 'N', '2'},
      {"capital I and O", {"I=In.Txt", "O=Out.Txt"}, "In.Txt", "Out.Txt", 'N', 'Y', 'N', '2'},
      {"-f7 is format 2", {"-f7"}, "", "", 'N', 'Y', 'N', '2'},
      {"-f alone is format 2", {"-f3", "-f"}, "", "", 'N', 'Y', 'N', '2'},
      {"-F1", {"-F1"}, "", "", 'N', 'Y', 'N', '1'},
      {"-f1 then -f3", {"-f1", "-f3"}, "", "", 'N', 'Y', 'N', '3'},
      {"-pe is -p only", {"-pe"}, "", "", 'Y', 'Y', 'N', '2'},
      {"-e and -b", {"-e", "-B"}, "", "", 'N', 'N', 'Y', '2'},
      {"lone - and bare name ignored", {"-", "vintemp.g$3", "i", "o"}, "", "", 'N', 'Y', 'N', '2'},
      {"repeated name overrides", {"i=a", "i=b"}, "b", "", 'N', 'Y', 'N', '2'},
      {"empty name", {"i="}, "", "", 'N', 'Y', 'N', '2'},
      {"the batch file's line",
       {"i=vintemp.g$3", "o=vindrer3.out", "-", "-p", "-f1"},
       "vintemp.g$3",
       "vindrer3.out",
       'Y',
       'Y',
       'N',
       '1'},
  };
  for (const OptionCase& c : cases) {
    // A fresh state for each row keeps one list's options from showing up in the next.
    TranslatorState state;
    readOptions(state, c.parameters);
    EXPECT_EQ(state.inputName.str(), c.input) << c.name;
    EXPECT_EQ(state.outputName.str(), c.output) << c.name;
    EXPECT_EQ(state.optPunctuation, c.punctuation) << c.name;
    EXPECT_EQ(state.optElided, c.elided) << c.name;
    EXPECT_EQ(state.optBreak, c.brk) << c.name;
    EXPECT_EQ(state.optFormat, c.format) << c.name;
  }
}

// Ignored parameters are handed back for the warning; the batch file's lone "-" is not one.
TEST(CommandLineTest, IgnoredParametersAreNamed) {
  TranslatorState state;
  std::vector<std::string> ignored =
      readOptions(state, {"-zz", "i=in", "-", "x", "bare.txt", "-pe", "--tail"});
  // The ignored parameters come back in their order on the line and with their full text. "-pe" is
  // missing because it was accepted as "-p".
  EXPECT_EQ(ignored, (std::vector<std::string>{"-zz", "x", "bare.txt", "--tail"}));
  EXPECT_EQ(state.inputName.str(), "in");
  // Reuses the state from the first call, which works because readOptions resets its fields before
  // reading.
  EXPECT_EQ(readOptions(state, {"i=vintemp.g$3", "o=vindrer3.out", "-", "-p", "-f1"}),
            std::vector<std::string>{});
}

TEST(CommandLineTest, ParametersAreCutTo80Characters) {
  std::string longName = "i=" + std::string(100, 'x');
  TranslatorState state;
  readOptions(state, {longName});
  // The limit covers the whole parameter, prefix included: of 102 characters 80 are kept, and
  // taking off "i=" leaves 78.
  EXPECT_EQ(state.inputName.str(), std::string(78, 'x'));
}

// Expected switches are in row order, marks first. Translations and labels are shown in all three
// formats, so only the first two entries vary.
TEST(CommandLineTest, FormatChoosesTheShownRows) {
  struct {
    char format;
    std::array<bool, kRowCount> shown;
  } const cases[] = {
      {'1', {true, true, true, true}},
      {'2', {false, true, true, true}},
      {'3', {false, false, true, true}},
  };
  for (const auto& c : cases) {
    TranslatorState state;
    state.optFormat = c.format;
    setFormat(state);
    EXPECT_EQ(state.formatNumber, c.format - '0') << "format " << c.format;
    EXPECT_EQ(state.rowShown, c.shown) << "format " << c.format;
  }
}

}  // namespace
}  // namespace vin
