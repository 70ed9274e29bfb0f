// The parser's command line: which flags a run gets, and where help, version and usage errors
// answer instead of a run.
#include "parser/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vin::parser {
namespace {

TEST(CommandLineTest, FlagsApartOrTogether) {
  struct Case {
    std::vector<std::string_view> params;
    CommandRequest request;
    bool table, restore, eachLine;
  } cases[] = {
      {{}, CommandRequest::kRun, false, false, false},
      {{"-f", "-t"}, CommandRequest::kRun, true, true, false},
      {{"-ftl"}, CommandRequest::kRun, true, true, true},
      {{"-l", "-l"}, CommandRequest::kRun, false, false, true},
      {{"-f", "--version", "-x"}, CommandRequest::kVersion, false, true, false},
      {{"--help", "--version"}, CommandRequest::kHelp, false, false, false},
      {{"-"}, CommandRequest::kUsageError, false, false, false},
      {{"-fx"}, CommandRequest::kUsageError, false, true, false},
      {{"text.txt"}, CommandRequest::kUsageError, false, false, false},
      {{"--helpme"}, CommandRequest::kUsageError, false, false, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view p : c.params) shown += std::string(p) + " ";
    CommandLine line = readCommandLine(c.params);
    EXPECT_EQ(line.request, c.request) << shown;
    if (line.request == CommandRequest::kUsageError) continue;
    EXPECT_EQ(line.table, c.table) << shown;
    EXPECT_EQ(line.restoreTerminators, c.restore) << shown;
    EXPECT_EQ(line.eachLine, c.eachLine) << shown;
  }
}

}  // namespace
}  // namespace vin::parser
