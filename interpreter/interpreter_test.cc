// vincmd run on batch files written by the test, with stand-in programs beside it that record
// what they get: the order of lines, redirection, "type", "del", missing programs and names
// that a shell would have taken apart.
#include "interpreter/interpreter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "interpreter/batch_line.h"

namespace vin {
namespace {

using testing::Exists;
using testing::ListDirectory;
using testing::RunResult;
using testing::StandInPipeline;
using testing::WriteFile;

// Each test lays out files in the run directory of a StandInPipeline, has vincmd carry out a batch
// file there, and compares what can be seen from outside: status, screen output, the programs' log
// and the files left behind. runLines puts its text into test.bat before every run, while the
// other files stay from one call to the next within a test. Tests that need their own parameters
// or a file size limit build a RunRequest and start vincmd directly.
class InterpreterTest : public ::testing::Test {
 protected:
  RunResult runLines(const std::string& lines) {
    WriteFile(pipeline_.run() + "/test.bat", lines);
    return pipeline_.runBatch("test.bat");
  }
  std::string inRun(const std::string& name) const { return pipeline_.run() + "/" + name; }

  StandInPipeline pipeline_;
};

TEST_F(InterpreterTest, LinesRunInOrderWithTheirRedirections) {
  WriteFile(inRun("text.txt"), "coi do\r\n");
  RunResult result = runLines(
      "@parser.exe -f -t <text.txt >vintemp.g$1\r\n"
      "@treeform.exe i=vintemp.g$1 o=vintemp.g$2\r\n"
      "@brakit.exe vintemp.g$2 vintemp.g$3 -n\r\n"
      "\r\n"
      "@type vintemp.g$3\r\n"
      "\r\n"
      "@lexon3.exe i=vintemp.g$3 -\r\n");
  EXPECT_EQ(result.status, 0);
  // The log proves the order and the exact parameters: redirections are absent from them, and
  // "type" leaves no entry because vincmd does it itself.
  EXPECT_EQ(pipeline_.log(),
            "parser [-f] [-t] stdin=[coi do\r]\n"
            "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
            "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
            "lexon3 [i=vintemp.g$3] [-]\n");
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$3")), "coi do\r\n");
  // Each of the two empty lines gives one "\n", before and after the text that "type" shows; the
  // last part is lexon3's own output.
  EXPECT_EQ(result.output, "\ncoi do\r\n\ntranslated: coi do\r\n");
}

TEST_F(InterpreterTest, EchoAppendAndOutputOfType) {
  // Byte 26 ends the file for "type", so only "first\n" is copied, once by ">" and once more by
  // ">>".
  WriteFile(inRun("a.txt"), "first\n\x1a after the end mark");
  RunResult result = runLines(
      "type a.txt >copy.txt\n"
      "@type a.txt >>copy.txt\n"
      "@\n");
  // Only the line without "@" is echoed, as it was written, redirection included. The lone "@"
  // shows nothing, where an empty line would give a line end.
  EXPECT_EQ(result.output, "type a.txt >copy.txt\n");
  EXPECT_EQ(ReadFileText(inRun("copy.txt")), "first\nfirst\n");
}

TEST_F(InterpreterTest, DeleteRemovesOnlyMatchingFiles) {
  for (const char* name : {"vintemp.g$0", "vintemp.g$a", "vindebug.1$s", "vinbat.bat",
                           "vindrer3.out", "VINTEMP.G$1", "keep.txt"}) {
    WriteFile(inRun(name), "x");
  }
  // The directory's name fits the pattern too, but "del" must leave it standing.
  std::filesystem::create_directory(inRun("vindir.a$b"));
  RunResult result = runLines("@del vin*.?$?\r\n");
  EXPECT_EQ(result.output, "");
  // Three names went. VINTEMP.G$1 stays because case counts, and vinbat.bat and vindrer3.out
  // because no "$" stands second after the dot. The test did not write vinhelp.txt itself.
  EXPECT_EQ(pipeline_.runFiles(),
            (std::vector<std::string>{"VINTEMP.G$1", "keep.txt", "test.bat", "vinbat.bat",
                                      "vindir.a$b", "vindrer3.out", "vinhelp.txt"}));
  // The first run took all the matching files, so the same pattern now finds nothing; the
  // directory still there does not count as a match.
  EXPECT_EQ(runLines("@del vin*.?$?\r\n").output, "File not found\n");
}

TEST_F(InterpreterTest, FailedLinesSayWhyAndTheNextLineRuns) {
  struct Row {
    const char* line;
    const char* shown;
  };
  // The current directory is not searched for programs.
  WriteFile(inRun("local"), "#!/bin/sh\necho local ran\n", true);
  WriteFile(inRun("ok.txt"), "next line ran\n");
  const Row rows[] = {
      {"@nosuch.exe a b", "Bad command or file name\n"},
      {"@local", "Bad command or file name\n"},
      {"@parser.exe <missing.txt", "File not found\n"},
      {"@parser.exe >nodir/out", "File creation error\n"},
      {"@type missing.txt", "File not found\n"},
      {"@type", "Required parameter missing\n"},
      {"@del a b", "Too many parameters\n"},
      {"@parser.exe <", "Syntax error\n"},
  };
  for (const Row& row : rows) {
    // The second line shows its text only if the run went on after the failed one.
    RunResult result = runLines(std::string(row.line) + "\r\n@type ok.txt\r\n");
    EXPECT_EQ(result.output, std::string(row.shown) + "next line ran\n") << row.line;
  }
  // Several rows name parser.exe, which can be started, so an empty log proves that a failed
  // redirection or a syntax error stops the line before its program runs.
  EXPECT_EQ(pipeline_.log(), "");
}

TEST_F(InterpreterTest, OverlongLineIsNotRunCut) {
  // With the six characters of "@type " the line has 261, over the limit of 255.
  std::string longLine = "@type " + std::string(kBatchLineCapacity, 'x');
  RunResult result = runLines(longLine + "\r\n@lexon3.exe i=none\r\n");
  // The message comes once and lexon3 follows directly: the part beyond the limit is not taken for
  // a line of its own.
  EXPECT_EQ(result.output, "Line too long\ntranslated: ");
}

TEST_F(InterpreterTest, ShellCharactersInANameAreJustCharacters) {
  // The name holds no blank, which would end the word, and its ">" is not the word's first
  // character, so all of it is one file name.
  const std::string name = "a;touch${IFS}pwned|x&`id`$(id)'\">y";
  WriteFile(inRun(name), "mi klama\r\n");
  RunResult result = runLines("@parser.exe -f -t <" + name + " >vintemp.g$1\r\n");
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(pipeline_.log(), "parser [-f] [-t] stdin=[mi klama\r]\n");
  // A shell would have left other files here, such as "pwned" from the touch or "y" from the ">";
  // only the named input and the expected output exist.
  EXPECT_EQ(pipeline_.runFiles(),
            (std::vector<std::string>{name, "test.bat", "vinhelp.txt", "vintemp.g$1"}));
}

TEST_F(InterpreterTest, CommandLineForms) {
  WriteFile(inRun("x.bat"), "@type ok.txt\r\n");
  WriteFile(inRun("ok.txt"), "ran\n");
  struct Row {
    std::vector<std::string> params;
    int status;
    const char* shown;
  };
  // The name may follow "/C" directly, after a space, or as a second parameter. Anything else gets
  // the usage text and status 1, also a parameter too many after a complete "/Cx.bat".
  const Row rows[] = {
      {{"/Cx.bat"}, 0, "ran\n"},
      {{"/c", "x.bat"}, 0, "ran\n"},
      {{"/C x.bat"}, 0, "ran\n"},
      {{}, 1, "Usage: vincmd /C batchfile\n"},
      {{"/C"}, 1, "Usage: vincmd /C batchfile\n"},
      {{"x.bat"}, 1, "Usage: vincmd /C batchfile\n"},
      {{"/Cx.bat", "more"}, 1, "Usage: vincmd /C batchfile\n"},
      {{"/Cmissing.bat"}, 2, "Runtime error 2\n"},
  };
  for (const Row& row : rows) {
    testing::RunRequest request;
    request.argv = {pipeline_.vincmd()};
    request.argv.insert(request.argv.end(), row.params.begin(), row.params.end());
    // The batch names are relative, so they are found only from the run directory.
    request.directory = pipeline_.run();
    RunResult result = testing::Run(request);
    // The row without parameters has no params[0] to name it by.
    std::string name = row.params.empty() ? "(none)" : row.params[0];
    EXPECT_EQ(result.status, row.status) << name;
    EXPECT_EQ(result.output, row.shown) << name;
  }
}

TEST_F(InterpreterTest, StatusTellsWhetherTheLinesRanWell) {
  // A program beside vincmd that ends with whatever status its parameter gives, so a row can spell
  // out a sequence of results.
  WriteFile(pipeline_.bin() + "/ends", "#!/bin/sh\nexit \"$1\"\n", true);
  WriteFile(inRun("ok.txt"), "ok\n");
  struct Row {
    const char* lines;
    int status;
  };
  // The first status of 2 or more is final, and a 1 counts only until one comes: 1, 7, 1 gives 7,
  // and 3, 4 gives 3. A "del" that finds nothing still counts as 0, while a missing file for
  // "type" or "<" counts as 2.
  const Row rows[] = {
      {"@ends 0\n@type ok.txt\n@del nothing.*\n", 0},
      {"@ends 1\n@ends 0\n", 1},
      {"@ends 3\n@ends 4\n", 3},
      {"@ends 1\n@ends 7\n@ends 1\n", 7},
      {"@nosuch\n@ends 0\n", 2},
      {"@type missing.txt\n", 2},
      {"@ends 0 <missing.txt\n", 2},
      {"@ends 1\n@type\n", 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(runLines(row.lines).status, row.status) << row.lines;
  }
}

TEST_F(InterpreterTest, OutputRedirectionNeverWritesThroughALink) {
  WriteFile(inRun("victim.txt"), "precious\n");
  WriteFile(inRun("a.txt"), "copied\n");
  // One link leads to an existing file and the other to a path that does not exist; writing
  // through the first would destroy victim.txt.
  std::filesystem::create_symlink("victim.txt", inRun("out.txt"));
  std::filesystem::create_symlink("nowhere/x", inRun("dangling.txt"));
  RunResult result = runLines(
      "@type a.txt >out.txt\n@type a.txt >dangling.txt\n@type a.txt >/dev/null\n"
      "@parser.exe <a.txt >vintemp.g$1\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadFileText(inRun("victim.txt")), "precious\n");
  // Each name must now be a file of its own with the new text, whether "type" or a program wrote
  // it.
  for (const char* name : {"out.txt", "dangling.txt", "vintemp.g$1"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(inRun(name))) << name;
    EXPECT_EQ(ReadFileText(inRun(name)), "copied\n") << name;
  }
  // A device is opened as it stands; had it been replaced like the links, an ordinary file would
  // be here.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(InterpreterTest, TypeShowsControlBytesEscapedOnTheScreenOnly) {
  // The length is given because the text holds a NUL, at which a plain literal would be cut; 24
  // counts every byte up to the last line end.
  WriteFile(inRun("a.txt"), std::string("mi\x1b[2J\0klama\x7f\tle\r\nzarci\n", 24));
  RunResult result = runLines("@type a.txt\n@type a.txt >copy.txt\ntype \x1b[31m\n");
  // Bytes 27, 0 and 127 appear as ^[, ^@ and ^?, while tab and line ends pass unchanged. The
  // echoed third line is treated the same way before its file is found missing.
  EXPECT_EQ(result.output, "mi^[[2J^@klama^?\tle\r\nzarci\ntype ^[[31m\nFile not found\n");
  EXPECT_EQ(ReadFileText(inRun("copy.txt")), ReadFileText(inRun("a.txt")));
}

TEST_F(InterpreterTest, AFullDiskIsReportedAndFails) {
  WriteFile(inRun("a.txt"), std::string(2000, 'x'));
  // Written here rather than by runLines, which has no way to set a size limit.
  WriteFile(inRun("test.bat"), "@type a.txt >copy.txt\r\n@type a.txt >/dev/full\r\n");
  testing::RunRequest request;
  request.argv = {pipeline_.vincmd(), "/Ctest.bat"};
  request.directory = pipeline_.run();
  // The limit holds for the test's own capture of the screen too, which stays below it.
  request.fileSizeLimit = 1000;
  RunResult result = testing::Run(request);
  EXPECT_EQ(result.status, 2);
  // The first copy fails partway, at the limit, and the second at its first write, since /dev/full
  // refuses all data. Both lines report, so the first failure did not end the run.
  EXPECT_EQ(result.errors,
            "Error writing \"copy.txt\": Disk write error - disk full\n"
            "Error writing \"/dev/full\": Disk write error - disk full\n");
  // The bytes that fitted stay in the file; the message and the status are what mark the copy as
  // incomplete.
  EXPECT_EQ(ReadFileText(inRun("copy.txt")).size(), 1000u);
}

TEST_F(InterpreterTest, HelpAndVersion) {
  for (const char* param : {"--help", "--version"}) {
    testing::RunRequest request;
    request.argv = {pipeline_.vincmd(), param};
    RunResult result = testing::Run(request);
    EXPECT_EQ(result.status, 0) << param;
    // The help runs over several lines, so only the first line of either output is compared.
    std::string first = result.output.substr(0, result.output.find('\n'));
    EXPECT_EQ(first, std::string(param) == "--help" ? "Usage: vincmd /C batchfile"
                                                    : "vincmd (vindrer) 1.0");
  }
}

}  // namespace
}  // namespace vin
