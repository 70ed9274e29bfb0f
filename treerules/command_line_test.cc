// The command line of treeform.
#include "treerules/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vin::treerules {
namespace {

TEST(CommandLineTest, ParametersAndDefaults) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::string input;
    std::string output;
  };
  // With "o=" in front this makes 81 characters. The parameter is cut to 80 before the name is
  // taken, which leaves 78.
  const std::string longName(79, 'n');
  // The ignored parameters fail in different ways: "x=" has the equals sign but no known letter,
  // "input=" has no equals sign in second place, and "i" is too short. A later "i=" empties the
  // name set before it, and the default is filled in after the scan.
  const Case cases[] = {
      {"no parameters", {}, "testin.par", "testout.par"},
      {"the pipeline's names", {"i=vintemp.g$1", "o=vintemp.g$2"}, "vintemp.g$1", "vintemp.g$2"},
      {"capital I", {"I=a.txt"}, "a.txt", "testout.par"},
      {"capital O", {"O=b.txt"}, "testin.par", "b.txt"},
      {"other parameters are ignored",
       {"x=a.txt", "input=a.txt", "a.txt", "i"},
       "testin.par",
       "testout.par"},
      {"the last one counts", {"i=a.txt", "i=b.txt"}, "b.txt", "testout.par"},
      {"i= alone selects the default", {"i=a.txt", "i="}, "testin.par", "testout.par"},
      {"trailing blanks and controls are trimmed", {"i=a.txt \t\r"}, "a.txt", "testout.par"},
      {"a long name keeps 78 characters", {"o=" + longName}, "testin.par", longName.substr(0, 78)},
      {"standard input", {"i=-", "o=/dev/stdout"}, "-", "/dev/stdout"},
  };
  for (const Case& c : cases) {
    CommandLine line = scanCommandLine(c.parameters);
    EXPECT_EQ(line.inputName, c.input) << c.name;
    EXPECT_EQ(line.outputName, c.output) << c.name;
    // No row contains a switch, so the request and both flags must keep their defaults whatever
    // the names are.
    EXPECT_EQ(line.request, CommandRequest::kRun) << c.name;
    EXPECT_TRUE(line.writeDumps) << c.name;
    EXPECT_FALSE(line.inMemory) << c.name;
  }
}

// Switches are compared whole and untrimmed, so "--no-dumps=1" does not count as "--no-dumps".
TEST(CommandLineTest, SwitchesOnlyWhenAskedForExactly) {
  struct Case {
    std::vector<std::string> parameters;
    bool writeDumps;
    bool inMemory;
  } cases[] = {
      {{"i=a", "--no-dumps", "o=b"}, false, false},
      {{"--no-dump"}, true, false},
      {{"--no-dumps=1"}, true, false},
      {{"i=-", "o=/dev/stdout", "--no-dumps", "--in-memory"}, false, true},
      {{"--in-memory"}, true, true},
      {{"--in-memory=1", "--inmemory"}, true, false},
  };
  for (const Case& c : cases) {
    CommandLine line = scanCommandLine(c.parameters);
    std::string shown = ::testing::PrintToString(c.parameters);
    EXPECT_EQ(line.writeDumps, c.writeDumps) << shown;
    EXPECT_EQ(line.inMemory, c.inMemory) << shown;
    // A switch is never taken for a name.
    if (c.parameters.size() == 1) {
      EXPECT_EQ(line.outputName, "testout.par") << shown;
    }
  }
}

// The first of the two switches wins, because the scan looks for them only while the request is
// still kRun. This is the opposite of the names, where the last one counts.
TEST(CommandLineTest, HelpAndVersionAskForTheirText) {
  struct Case {
    std::vector<std::string> parameters;
    CommandRequest request;
  } cases[] = {
      {{"--help"}, CommandRequest::kHelp},
      {{"i=a.txt", "--version"}, CommandRequest::kVersion},
      {{"--version", "--help"}, CommandRequest::kVersion},
      {{"-help"}, CommandRequest::kRun},
      {{"--helpme"}, CommandRequest::kRun},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scanCommandLine(c.parameters).request, c.request)
        << ::testing::PrintToString(c.parameters);
  }
}

}  // namespace
}  // namespace vin::treerules
