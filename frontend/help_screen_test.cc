// The help display, run through vindrer3 with "?".
#include "frontend/help_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace vin {
namespace {

using testing::RunResult;
using testing::StandInPipeline;
using testing::WriteFile;

// Each test but the one that measures the help text runs vindrer3 in a directory of its own with
// prepared keyboard input, then compares exit status and screen output exactly. An empty pipeline
// log shows that the request ended before any of the four programs was started.
const std::string kPressEnter = "Press <ENTER> when done";

// showHelp ends each line with a bare line feed, so the carriage returns of the file must go
// before the two can be compared.
std::string WithLineFeeds(const std::string& crlfOrLf) {
  std::string text;
  for (char c : crlfOrLf) {
    if (c != '\r') text += c;
  }
  return text;
}

TEST(ShowHelp, ShowsTheFileAndRunsNothing) {
  StandInPipeline pipeline;
  const std::string help = ReadFileText(pipeline.run() + "/vinhelp.txt");
  struct Row {
    std::vector<std::string> params;
    int times;  // every "?" shows the help once more
  };
  // Each showing waits for its own ENTER, hence two line ends as input. The prompt has no line
  // end, so a second help text starts right behind the first prompt.
  const Row rows[] = {{{"?"}, 1},      {{"text.txt", "?", "-n"}, 1}, {{"?", "?"}, 2}, {{"-h"}, 1},
                      {{"--help"}, 1}, {{"-nH", "o=x"}, 1},          {{"?", "-h"}, 2}};
  for (const Row& row : rows) {
    RunResult result = pipeline.runFrontEnd(row.params, "\n\n");
    std::string shown;
    for (int i = 0; i < row.times; ++i) shown += WithLineFeeds(help) + kPressEnter;
    EXPECT_EQ(result.status, 0) << row.params.size() << " parameters";
    EXPECT_EQ(result.output, shown) << row.params.size() << " parameters";
  }
  // Checked after all rows: no batch file, work file or output "x" may have appeared.
  EXPECT_EQ(pipeline.runFiles(), std::vector<std::string>{"vinhelp.txt"});
  EXPECT_EQ(pipeline.log(), "");
}

TEST(ShowHelp, TheHelpFitsOneScreen) {
  // It is not paged, so it must leave its prompt on a screen of 24 lines of 80 columns.
  std::string help = ReadFileText(VIN_SOURCE_DIR "/data/vinhelp.txt");
  int lines = 0;
  size_t start = 0;
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    ++lines;
    // The count includes a carriage return if there is one, and stays below 80 so that no line
    // fills the last column.
    EXPECT_LT(end - start, 80u) << "line " << lines;
  }
  // One of the 24 lines is left for the prompt.
  EXPECT_LE(lines, 23);
  EXPECT_EQ(ReadFileText(VIN_RUN_DIR "/vinhelp.txt"), help);
}

TEST(ShowHelp, MissingHelpFileSaysWhereToStart) {
  StandInPipeline pipeline;
  std::filesystem::remove(pipeline.run() + "/vinhelp.txt");
  for (const char* param : {"?", "--help"}) {
    RunResult result = pipeline.runFrontEnd({param}, "\n");
    // The exit status is the I/O code of the failed open; usage goes to standard output, the cause
    // to standard error.
    EXPECT_EQ(result.status, 2) << param;
    EXPECT_EQ(result.output, "Usage: vindrer3 [options] [input file]\n") << param;
    EXPECT_EQ(result.errors,
              "vinhelp.txt not found: start vindrer3 in the directory that holds the data files\n")
        << param;
  }
}

TEST(ShowHelp, VersionRunsNothing) {
  StandInPipeline pipeline;
  RunResult result = pipeline.runFrontEnd({"text.txt", "--version"}, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "vindrer3 (vindrer) 1.0\n");
  EXPECT_EQ(pipeline.log(), "");
}

TEST(ShowHelp, HugeAndBinaryLinesAreCut) {
  StandInPipeline pipeline;
  std::string binary;
  for (int c = 0; c < 256; ++c) {
    // These three would end a line or the whole text, so 253 byte values remain.
    if (c != '\r' && c != '\n' && c != 26) binary += static_cast<char>(c);
  }
  WriteFile(pipeline.run() + "/vinhelp.txt",
            std::string(100000, 'h') + "\r\n" + binary + binary + "\rlast\n\x1a" + "after");
  RunResult result = pipeline.runFrontEnd({"?"}, "");
  EXPECT_EQ(result.status, 0);
  // The rest of an over-long line is dropped, not shown as a further line. The second line keeps
  // the first 253 bytes and two of the repeat; a lone carriage return ends it, and character 26
  // hides "after".
  EXPECT_EQ(result.output, std::string(255, 'h') + "\n" + (binary + binary).substr(0, 255) +
                               "\nlast\n" + kPressEnter);
}

}  // namespace
}  // namespace vin
