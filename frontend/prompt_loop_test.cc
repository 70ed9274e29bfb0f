// vindrer3 run as a whole with stand-in programs: the prompt loop driven through standard
// input, file mode, failed starts of the interpreter and the settings it refuses.
#include "frontend/prompt_loop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace vin {
namespace {

using testing::Exists;
using testing::ListDirectory;
using testing::RunResult;
using testing::StandInPipeline;
using testing::WriteFile;

// No line break follows the prompt, so the expected outputs put whatever the program prints next
// right behind it. Text fed through standard input is not echoed; a sentence shows up only because
// the batch file types the formatted parse.
const std::string kShownPrompt = "(<ENTER> to quit)-->";

class PromptLoopTest : public ::testing::Test {
 protected:
  // The program is started in the run directory and uses bare names; the test reaches the same
  // files by this full path.
  std::string inRun(const std::string& name) const { return pipeline_.run() + "/" + name; }
  // The lists compared with this are in name order and complete but for data files such as
  // gramrule.txt, which is in the directory and does not appear; vinhelp.txt does.
  std::vector<std::string> runFiles() const { return pipeline_.runFiles(); }

  StandInPipeline pipeline_;
};

TEST_F(PromptLoopTest, EmptyFirstLineRunsNothing) {
  // An empty line and the end of input must both end the loop with status 0. The second pass also
  // starts with the vintemp.g$0 that the first one left.
  for (const char* input : {"\n", ""}) {
    RunResult result = pipeline_.runFrontEnd({}, input);
    EXPECT_EQ(result.status, 0) << "input " << input;
    EXPECT_EQ(result.output, kShownPrompt) << "input " << input;
    EXPECT_EQ(runFiles(), (std::vector<std::string>{"vinhelp.txt", "vintemp.g$0"}));
    EXPECT_EQ(ReadFileText(inRun("vintemp.g$0")), "");
    EXPECT_EQ(pipeline_.log(), "");
  }
}

TEST_F(PromptLoopTest, TwoSentencesRunThePipelineTwice) {
  // The last, empty line is what ends the loop; the two before it are one pipeline run each.
  RunResult result = pipeline_.runFrontEnd({}, "coi\nmi klama\n\n");
  EXPECT_EQ(result.status, 0);
  // A blank batch line comes out as a bare \n, while the typed work file keeps its own \r\n, hence
  // the mixture of line ends.
  EXPECT_EQ(result.output, kShownPrompt + "\ncoi\r\n\ntranslated: coi\r\n" + kShownPrompt +
                               "\nmi klama\r\n\ntranslated: mi klama\r\n" + kShownPrompt);
  const std::string oneRun =
      "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
      "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
      "lexon3 [i=vintemp.g$3] [-]\n";
  // The log leaves out the final \n of what parser read but keeps the \r, which shows that the
  // front end stores a typed line with \r\n.
  EXPECT_EQ(pipeline_.log(), "parser [-f] [-t] stdin=[coi\r]\n" + oneRun +
                                 "parser [-f] [-t] stdin=[mi klama\r]\n" + oneRun);
  // The work files and the batch file are gone; the input file stays, empty.
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"vinhelp.txt", "vintemp.g$0"}));
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$0")), "");
}

TEST_F(PromptLoopTest, KeptWorkFilesStay) {
  RunResult result = pipeline_.runFrontEnd({"-k", "-n"}, "coi\n\n");
  EXPECT_EQ(result.status, 0);
  // A run that keeps nothing deletes its work files at the end, so the listing taken after this
  // second run shows that "*" keeps them.
  EXPECT_EQ(pipeline_.runFrontEnd({"*", "-n"}, "coi\n\n").status, 0);
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"vinbat.bat", "vinhelp.txt", "vintemp.g$0",
                                                  "vintemp.g$1", "vintemp.g$2", "vintemp.g$3"}));
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$3")), "coi\r\n");
  // With -n the switch turns round: brakit loses the -n it gets by default, and lexon3 gains -p
  // and -f1. A kept run's batch file also ends at the lexon3 line, with no deletion line after it.
  EXPECT_EQ(ReadFileText(inRun("vinbat.bat")),
            "@parser.exe -f -t <vintemp.g$0 >vintemp.g$1\r\n"
            "@treeform.exe i=vintemp.g$1 o=vintemp.g$2\r\n"
            "@brakit.exe vintemp.g$2 vintemp.g$3\r\n"
            "\r\n"
            "@type vintemp.g$3\r\n"
            "\r\n"
            "@lexon3.exe i=vintemp.g$3 - -p -f1\r\n");
}

TEST_F(PromptLoopTest, FileModeRunsOnceWithoutPrompt) {
  WriteFile(inRun("text.txt"), "coi do\r\n");
  // The text on standard input is bait: were it read, a prompt would show in the output or a
  // second parser record in the log.
  RunResult result = pipeline_.runFrontEnd({"text.txt", "-e"}, "never read\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "\ncoi do\r\n\n");
  // parser reads text.txt itself, so no vintemp.g$0 is left in this mode. Without an o= parameter
  // the translation goes to vindrer3.out, which is why it is missing from the screen output above,
  // and -e is handed on to lexon3.
  EXPECT_EQ(pipeline_.log(),
            "parser [-f] [-t] stdin=[coi do\r]\n"
            "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
            "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
            "lexon3 [i=vintemp.g$3] [o=vindrer3.out] [-] [-e]\n");
  EXPECT_EQ(ReadFileText(inRun("vindrer3.out")), "translated: coi do\r\n");
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"text.txt", "vindrer3.out", "vinhelp.txt"}));
}

TEST_F(PromptLoopTest, IgnoredLettersAreNamedAndTheRunGoesOn) {
  WriteFile(inRun("text.txt"), "coi do\r\n");
  // In "-ezz" the e is a setting and both z are left over. In "-f3x" the 3 belongs to f as its
  // format character, so only x is left over. The leftovers of all parameters are gathered into
  // one message, "zzx".
  RunResult result = pipeline_.runFrontEnd({"text.txt", "-ezz", "-f3x"}, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors,
            "vindrer3: ignored the letters \"zzx\" after \"-\", which set nothing (the letters are "
            "p, e, b, n, k, h and f)\n");
  EXPECT_EQ(ReadFileText(inRun("vindrer3.out")), "translated: coi do\r\n");
}

TEST_F(PromptLoopTest, ShellCharactersInTheInputNameRunOnlyThePipeline) {
  // $IFS stands where a command would need a blank, because a name with a real blank is refused
  // before anything runs. If a shell ever read this name, touch would leave a file behind, and the
  // exact directory listing at the end of the test would show it.
  const std::string name = "a;touch$IFS`id`|$(id)&'\"x";
  WriteFile(inRun(name), "mi klama\r\n");
  RunResult result = pipeline_.runFrontEnd({name}, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(pipeline_.log(),
            "parser [-f] [-t] stdin=[mi klama\r]\n"
            "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
            "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
            "lexon3 [i=vintemp.g$3] [o=vindrer3.out] [-]\n");
  EXPECT_EQ(runFiles(), (std::vector<std::string>{name, "vindrer3.out", "vinhelp.txt"}));
}

TEST_F(PromptLoopTest, FailedStartIsReportedAndTheLoopGoesOn) {
  // Written without the executable flag, so starting it fails for lack of permission rather than
  // for a missing file.
  WriteFile(inRun("plain"), "not a program\n");
  struct Row {
    const char* name;
    std::vector<std::string> env;
    const char* line;
  };
  // The cases differ in what is missing: the last part of the path gives 2, a directory on the way
  // to it gives 3, and a file that exists but may not be executed gives 5.
  const Row rows[] = {
      {"no COMSPEC, no vincmd beside", {}, "DosErr=2, File not found\n"},
      {"COMSPEC missing", {"COMSPEC=" + inRun("nosuch")}, "DosErr=2, File not found\n"},
      {"COMSPEC in a missing directory",
       {"COMSPEC=" + inRun("no/cmd")},
       "DosErr=3, Path not found\n"},
      {"COMSPEC not executable", {"COMSPEC=" + inRun("plain")}, "DosErr=5, Access denied\n"},
  };
  // The interpreter beside the program is what a run without COMSPEC falls back on, so it has to
  // go for the first row to fail.
  std::filesystem::remove(pipeline_.vincmd());
  for (const Row& row : rows) {
    RunResult result = pipeline_.runFrontEnd({}, "coi\nmi\n\n", row.env);
    // The code of the failed start: nothing was translated.
    EXPECT_EQ(result.status, row.line[7] - '0') << row.name;
    // Two sentences and the empty line make three prompts; a failed start does not end the loop.
    EXPECT_EQ(result.output, kShownPrompt + row.line + kShownPrompt + row.line + kShownPrompt)
        << row.name;
    // The deletion line inside the batch file cannot have run here, so the front end has to remove
    // the batch file itself.
    EXPECT_FALSE(Exists(inRun("vinbat.bat"))) << row.name;
  }
  EXPECT_EQ(pipeline_.log(), "");
}

TEST_F(PromptLoopTest, ComspecNamesTheInterpreter) {
  // Renamed rather than copied, so that the default name is gone and only COMSPEC can lead to the
  // interpreter.
  std::filesystem::rename(pipeline_.vincmd(), pipeline_.bin() + "/mycmd");
  RunResult result =
      pipeline_.runFrontEnd({"o=out.txt"}, "coi\n\n", {"COMSPEC=" + pipeline_.bin() + "/mycmd"});
  EXPECT_EQ(result.output, kShownPrompt + "\ncoi\r\n\n" + kShownPrompt);
  EXPECT_EQ(ReadFileText(inRun("out.txt")), "translated: coi\r\n");
}

TEST_F(PromptLoopTest, RefusedSettingsRunNothing) {
  WriteFile(inRun("text.txt"), "coi\r\n");
  // The default output name has to exist as a file so that a row can give it as the input without
  // any o=.
  WriteFile(inRun("vindrer3.out"), "coi\r\n");
  // Another name of the rule file.
  std::filesystem::create_symlink("gramrule.txt", inRun("rules"));
  struct Row {
    std::vector<std::string> params;
    std::string line;
  };
  // refusalMessage returns the first reason that applies, in this order: length, characters in
  // names, the -f character, pipeline names, data files, output equal to input. A new row must
  // pass the checks before the one it is meant for. The limit is 30 characters with the prefix:
  // "o=" and 29 letters make 31 and are refused. Control characters are shown in caret form, so \n
  // becomes ^J and the escape character ^[. The rows with odd case, "../run/" and the link show
  // that data files are recognised by more than their exact spelling.
  const Row rows[] = {
      {{"text.txt", "o=text.txt"},
       "Output file \"text.txt\" is the input file and would overwrite it; nothing was run\n"},
      {{"text.txt", "o=./text.txt"},
       "Output file \"./text.txt\" is the input file and would overwrite it; nothing was run\n"},
      {{"vindrer3.out"},
       "Output file \"vindrer3.out\" is the input file and would overwrite it; nothing was run\n"},
      {{"i=vintemp.g$1"},
       "File name \"vintemp.g$1\" is one the pipeline uses for its own files; nothing was run\n"},
      {{"o=./vinbat.bat"},
       "File name \"./vinbat.bat\" is one the pipeline uses for its own files; nothing was run\n"},
      {{"my text.txt"},
       "File name \"my text.txt\" holds a blank or a control character, which the batch file "
       "cannot carry; nothing was run\n"},
      {{"text.txt", "o=a\nb"},
       "File name \"a^Jb\" holds a blank or a control character, which the batch file cannot "
       "carry; nothing was run\n"},
      {{"text.txt", "o=a\x1b[2Jb"},
       "File name \"a^[[2Jb\" holds a blank or a control character, which the batch file cannot "
       "carry; nothing was run\n"},
      {{"o=" + std::string(29, 'a')},
       "Parameter \"o=" + std::string(29, 'a') +
           "\" is longer than 30 characters (a name after i= or o= may hold 28); nothing was "
           "run\n"},
      {{std::string(31, 'a')},
       "Parameter \"" + std::string(31, 'a') +
           "\" is longer than 30 characters (a name after i= or o= may hold 28); nothing was "
           "run\n"},
      {{"-" + std::string(29, 'p') + "b"},
       "Parameter \"-" + std::string(29, 'p') +
           "b\" is longer than 30 characters (a name after i= or o= may hold 28); nothing was "
           "run\n"},
      {{"text.txt", "o=PREP.TXT"},
       "Output file \"PREP.TXT\" is one of the system's data files and would overwrite it; "
       "nothing was run\n"},
      {{"text.txt", "o=sebrivla.txt"},
       "Output file \"sebrivla.txt\" is one of the system's data files and would overwrite "
       "it; nothing was run\n"},
      {{"text.txt", "o=../run/VinHelp.txt"},
       "Output file \"../run/VinHelp.txt\" is one of the system's data files and would "
       "overwrite it; nothing was run\n"},
      {{"text.txt", "o=rules"},
       "Output file \"rules\" is one of the system's data files and would overwrite it; "
       "nothing was run\n"},
      {{"text.txt", "o=vindrer3.lck"},
       "File name \"vindrer3.lck\" is one the pipeline uses for its own files; nothing was "
       "run\n"},
      {{"-f\r"},
       "The format character after -f is a control character, which the batch file cannot "
       "carry; nothing was run\n"},
  };
  for (const Row& row : rows) {
    RunResult result = pipeline_.runFrontEnd(row.params, "coi\n\n");
    // In every row the offending parameter is the last one, so back() labels a failure properly.
    EXPECT_EQ(result.status, 1) << row.params.back();
    // Not even a prompt appears, although some rows name no input file and would otherwise start
    // the loop.
    EXPECT_EQ(result.output, "") << row.params.back();
    EXPECT_EQ(result.errors, row.line) << row.params.back();
    EXPECT_EQ(runFiles(),
              (std::vector<std::string>{"rules", "text.txt", "vindrer3.out", "vinhelp.txt"}))
        << row.params.back();
  }
  EXPECT_EQ(pipeline_.log(), "");
  // Another directory's file of a work file's or data file's name is nobody's, and names that
  // just fit their fields are taken whole.
  std::filesystem::create_directory(inRun("sub"));
  // The base name matches a work file, but IsPipelineFile then compares the directory "sub/" with
  // "." and finds them different, so the name is allowed.
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt", "o=sub/vintemp.g$1"}, "").status, 0);
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt", "o=sub/PREP.TXT"}, "").status, 0);
  // "sub/" is 4 characters and the letters are 24, together 28; with "o=" that makes 30, exactly
  // the limit.
  const std::string longest = "sub/" + std::string(24, 'o');
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt", "o=" + longest}, "").status, 0);
  EXPECT_EQ(ReadFileText(inRun(longest)), "translated: coi\r\n");
}

TEST_F(PromptLoopTest, FailedFileOperationEndsWithRuntimeError) {
  // A directory under the file's name cannot be opened for writing even by root, so the failure
  // does not depend on who runs the test.
  std::filesystem::create_directory(inRun("vintemp.g$0"));
  RunResult result = pipeline_.runFrontEnd({}, "coi\n\n");
  EXPECT_EQ(result.status, 5);
  // The error goes to standard output and its number is also the exit status. No prompt comes
  // first, because the input file is prepared before the prompt is shown.
  EXPECT_EQ(result.output, "Runtime error 5\n");

  std::filesystem::create_directory(inRun("vinbat.bat"));
  WriteFile(inRun("text.txt"), "coi\r\n");
  result = pipeline_.runFrontEnd({"text.txt"}, "");
  EXPECT_EQ(result.status, 5);
  EXPECT_EQ(result.output, "Runtime error 5\n");
  EXPECT_EQ(pipeline_.log(), "");
}

TEST_F(PromptLoopTest, LongTypedLineIsTakenWholeOrRefused) {
  // Exactly as long as a line may be; the second line typed has one character more.
  const std::string longest(kTypedLineCapacity, 'a');
  // "*" keeps the work files, without which vintemp.g$1 would be gone before it could be read.
  RunResult result = pipeline_.runFrontEnd({"*"}, longest + "\n" + longest + "b\n\n");
  // parser's stand-in copies what it read: the first line whole; the second was not run.
  EXPECT_TRUE(ReadFileText(inRun("vintemp.g$1")) == longest + "\r\n");
  EXPECT_EQ(result.errors,
            "The line is longer than 4096 characters and was not translated: type it as shorter "
            "lines\n");
  // One refused line makes the whole run end with 1, though the line before it was translated.
  EXPECT_EQ(result.status, 1);
  // The first record starts at position 0, so a search from 1 finds parser only if it ran a second
  // time.
  EXPECT_EQ(pipeline_.log().find("parser", 1), std::string::npos);
}

TEST_F(PromptLoopTest, ByteOrderMarkIsNotText) {
  // The literal is split because a \x escape takes in every hex digit that follows: joined up, the
  // c of "coi" would become part of the last escape.
  WriteFile(inRun("marked.txt"),
            "\xEF\xBB\xBF"
            "coi do\r\n");
  EXPECT_EQ(pipeline_.runFrontEnd({"marked.txt"}, "").status, 0);
  // The mark is dropped from each typed line, not just the first. The second line holds nothing
  // else, so it counts as empty and ends the loop.
  EXPECT_EQ(pipeline_.runFrontEnd({}, "\xEF\xBB\xBFmi klama\n\xEF\xBB\xBF\n").status, 0);
  // Both runs write to the same log, so its first line belongs to the file run above.
  EXPECT_EQ(pipeline_.log().substr(0, pipeline_.log().find('\n')),
            "parser [-f] [-t] stdin=[coi do\r]");
  EXPECT_NE(pipeline_.log().find("parser [-f] [-t] stdin=[mi klama\r]\n"), std::string::npos);
  EXPECT_EQ(ReadFileText(inRun("vindrer3.out")), "translated: coi do\r\n");
  EXPECT_EQ(runFiles(),
            (std::vector<std::string>{"marked.txt", "vindrer3.out", "vinhelp.txt", "vintemp.g$0"}));
}

TEST_F(PromptLoopTest, EveryTypedSentenceIsKeptInTheOutput) {
  // In the prompt loop the sentences are added to the file named by o=, so text that was there
  // before the run must survive as well.
  WriteFile(inRun("out.txt"), "earlier\r\n");
  RunResult result = pipeline_.runFrontEnd({"o=out.txt"}, "coi\nmi klama\n\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadFileText(inRun("out.txt")),
            "earlier\r\ntranslated: coi\r\ntranslated: mi klama\r\n");
}

TEST_F(PromptLoopTest, InputThatCannotBeReadIsRefusedBeforeAnythingRuns) {
  std::filesystem::create_directory(inRun("adir"));
  // Opening a pipe that has no writer blocks, so a front end that simply opened its input would
  // hang in this row.
  ASSERT_EQ(::mkfifo(inRun("fifo").c_str(), 0600), 0);
  struct Row {
    std::string param;
    int status;
    std::string line;
  };
  // The statuses follow the DOS codes: 2 for a missing file, 3 for a missing directory on the way,
  // 5 for something that exists but is no text file. The message names the file without its i=
  // prefix.
  const Row rows[] = {
      {"nosuch.txt", 2, "\"nosuch.txt\" not found: check the name of the text file to translate"},
      {"i=no/such.txt", 3,
       "\"no/such.txt\" not found: check the name of the text file to translate"},
      {"adir", 5, "\"adir\" is a directory, not a text file: name a text file to translate"},
      {"fifo", 5, "\"fifo\" is a pipe, not a text file: name a text file to translate"},
      {"/dev/null", 5, "\"/dev/null\" is a device, not a text file: name a text file to translate"},
  };
  for (const Row& row : rows) {
    RunResult result = pipeline_.runFrontEnd({row.param}, "");
    EXPECT_EQ(result.status, row.status) << row.param;
    EXPECT_EQ(result.errors, row.line + "\n") << row.param;
    EXPECT_EQ(result.output, "") << row.param;
  }
  // Started outside the directory of the data files.
  WriteFile(inRun("text.txt"), "coi\r\n");
  std::filesystem::remove(inRun("gramrule.txt"));
  // File mode and the prompt loop both have to notice the missing data file before they start.
  for (const std::vector<std::string>& params :
       {std::vector<std::string>{"text.txt"}, std::vector<std::string>{}}) {
    RunResult result = pipeline_.runFrontEnd(params, "coi\n\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "gramrule.txt not found: start vindrer3 in the directory that holds the data "
              "files\n");
  }
  EXPECT_EQ(pipeline_.log(), "");
  EXPECT_FALSE(Exists(inRun("vindrer3.out")));
}

TEST_F(PromptLoopTest, AFailedStageMakesTheRunFail) {
  WriteFile(inRun("text.txt"), "coi\r\n");
  struct Row {
    const char* stage;
    const char* script;
    int status;
    const char* errors;
  };
  // The parser row still copies its input, so the later stages succeed, yet its 1 must remain the
  // final status. Any other failing status is passed on unchanged and explained by the closing
  // line.
  const Row rows[] = {
      // parser's 1: the text did not parse everywhere, and is glossed all the same.
      {"parser", "#!/bin/sh\ncat\nexit 1\n", 1, ""},
      {"treeform", "#!/bin/sh\nexit 2\n", 2,
       "A program of the pipeline failed (status 2, reported above): the translation is "
       "incomplete\n"},
      {"lexon3", "#!/bin/sh\nexit 101\n", 101,
       "A program of the pipeline failed (status 101, reported above): the translation is "
       "incomplete\n"},
  };
  for (const Row& row : rows) {
    // A new pipeline for each row, so that a stage replaced in one row does not stay broken in the
    // next.
    StandInPipeline pipeline;
    WriteFile(pipeline.run() + "/text.txt", "coi\r\n");
    WriteFile(pipeline.bin() + "/" + row.stage, row.script, true);
    // In prompt mode the failure comes from the first line and the empty line follows it, so the
    // status has to outlast the end of the loop.
    for (const std::vector<std::string>& params :
         {std::vector<std::string>{"text.txt"}, std::vector<std::string>{"o=out.txt"}}) {
      RunResult result = pipeline.runFrontEnd(params, "coi\n\n");
      EXPECT_EQ(result.status, row.status) << row.stage << " " << params[0];
      // The stand-ins downstream complain of the missing files on their own lines first.
      EXPECT_TRUE(std::string_view(result.errors).ends_with(row.errors))
          << row.stage << " " << params[0] << ": " << result.errors;
    }
  }
}

TEST_F(PromptLoopTest, OnlyOneRunAtATimeInADirectory) {
  WriteFile(inRun("text.txt"), "coi\r\n");
  // A run that was killed leaves its lock file behind, unlocked: it stops nobody.
  WriteFile(inRun("vindrer3.lck"), "");
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt"}, "").status, 0);
  EXPECT_FALSE(Exists(inRun("vindrer3.lck")));

  // A run that holds the directory, as the first of two would.
  int held = ::open(inRun("vindrer3.lck").c_str(), O_RDWR | O_CREAT, 0600);
  // An flock() lock belongs to the open file, not to a name or a user, so this one conflicts with
  // the file that vindrer3 opens for itself. Nobody else holds it here, so the call does not wait.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ::unlink(inRun("vindrer3.out").c_str());
  RunResult second = pipeline_.runFrontEnd({"text.txt"}, "");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors,
            "Another vindrer3 is running in this directory: wait until it ends, or start this "
            "one in another directory that holds the data files\n");
  EXPECT_FALSE(Exists(inRun("vindrer3.out")));
  ::close(held);
  // The lock file is still there, since the refused run did not own it and left it alone. Closing
  // the descriptor let go of the lock, and that is enough for this run to take it.
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt"}, "").status, 0);
  EXPECT_TRUE(Exists(inRun("vindrer3.out")));
}

TEST_F(PromptLoopTest, PlantedLinksAndOldWorkFilesAreNeverUsed) {
  WriteFile(inRun("victim.txt"), "precious\n");
  WriteFile(inRun("text.txt"), "coi\r\n");
  // Every link leads to victim.txt, so a single write through any of these names would change its
  // text.
  for (const char* name :
       {"vinbat.bat", "vintemp.g$0", "vintemp.g$1", "vintemp.g$2", "vintemp.g$3", "vintemp.g$4"}) {
    std::filesystem::create_symlink("victim.txt", inRun(name));
  }
  EXPECT_EQ(pipeline_.runFrontEnd({"o=out.txt"}, "coi\n\n").status, 0);
  EXPECT_EQ(ReadFileText(inRun("victim.txt")), "precious\n");
  EXPECT_EQ(ReadFileText(inRun("out.txt")), "translated: coi\r\n");

  // The work files of a kept run, then a run whose brakit writes nothing: lexon3 must not find
  // the old formatted parse.
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt", "*"}, "").status, 0);
  WriteFile(pipeline_.bin() + "/brakit", "#!/bin/sh\nexit 2\n", true);
  WriteFile(inRun("text.txt"), "mi klama\r\n");
  // The status is that of the failed brakit, although lexon3 comes after it.
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt"}, "").status, 2);
  // The kept run wrote "translated: coi" to this same file, so the check also fails if file mode
  // adds to an old output instead of replacing it.
  EXPECT_EQ(ReadFileText(inRun("vindrer3.out")).find("coi"), std::string::npos);
}

TEST_F(PromptLoopTest, ComspecIsAnAbsolutePathOrABareName) {
  // Executable and in the current directory: if either spelling of its name reached it, "planted
  // ran" would be in the output.
  WriteFile(inRun("mycmd"), "#!/bin/sh\necho planted ran\n", true);
  std::filesystem::copy_file(pipeline_.vincmd(), pipeline_.bin() + "/othercmd");
  struct Row {
    const char* comspec;
    const char* output;
    const char* errors;
  };
  // A path with a slash that is not absolute is refused with a message. A bare name is not looked
  // for in the current directory, so "mycmd" is just not found, while "othercmd" is found in the
  // bin directory.
  const Row rows[] = {
      {"./mycmd", "DosErr=2, File not found\n",
       "COMSPEC \"./mycmd\" is a relative path and is not used: give the interpreter's absolute "
       "path\n"},
      {"mycmd", "DosErr=2, File not found\n", ""},
      {"othercmd", "\ncoi\r\n\n", ""},
  };
  WriteFile(inRun("text.txt"), "coi\r\n");
  for (const Row& row : rows) {
    RunResult result =
        pipeline_.runFrontEnd({"text.txt"}, "", {std::string("COMSPEC=") + row.comspec});
    EXPECT_EQ(result.output, row.output) << row.comspec;
    EXPECT_EQ(result.errors, row.errors) << row.comspec;
  }
}

// Starts vindrer3 in the run directory with its standard input from a pipe the test holds
// open, so that it waits at the prompt for as long as the test likes.
class Background {
 public:
  // The child closes its copy of the pipe's writing end; if it kept it, vindrer3 would never see
  // the end of its input when the test closes the other copy. The child leaves through _exit()
  // when something fails, so that the test program's own exit handlers and buffers are not run
  // twice; wait() then returns 126 or 127.
  Background(const StandInPipeline& pipeline, const std::vector<std::string>& params) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[0], 0);
      // Both outputs are thrown away, so tests that use this class judge a run by its files and
      // its exit status.
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::close(fds[1]);
      if (::chdir(pipeline.run().c_str()) != 0) ::_exit(126);
      ::unsetenv("COMSPEC");
      std::vector<std::string> args = {pipeline.vindrer3()};
      args.insert(args.end(), params.begin(), params.end());
      // The pointers lead into the strings of args, so args must be complete before the first one
      // is taken: growing it later could move the strings.
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[0]);
    input_ = fds[1];
  }
  // Closing the pipe comes first: a program waiting at the prompt then sees the end of its input
  // and quits, where waiting first would hang. After an explicit wait() there is nothing left to
  // reap, which pid_ being -1 records.
  ~Background() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) wait();
  }
  void type(const std::string& text) {
    EXPECT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reaches vindrer3 alone, not its stages. Call it only before wait(): afterwards pid_ is -1,
  // which kill() takes to mean every process the user may signal.
  void signal(int signal) { ::kill(pid_, signal); }
  // A program ended by a signal gives -1, while one that catches the signal and exits by itself
  // gives its exit code. The tests below tell the two apart by this.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

bool WaitForFile(const std::string& path) {
  // 400 rounds of 10 ms make about 4 seconds.
  for (int i = 0; i < 400 && !Exists(path); ++i) ::usleep(10000);
  return Exists(path);
}

TEST_F(PromptLoopTest, InterruptStopsThePipelineAndRemovesItsWorkFiles) {
  // parser stands still until it is stopped; lexon3 must never run.
  WriteFile(pipeline_.bin() + "/parser", "#!/bin/sh\n: >started\nexec sleep 20\n", true);
  for (int signal : {SIGINT, SIGTERM}) {
    ::unlink(inRun("started").c_str());
    Background run(pipeline_, {"o=out.txt"});
    run.type("coi\n");
    ASSERT_TRUE(WaitForFile(inRun("started"))) << signal;
    // Aimed at vindrer3 alone, as a kill is; a Ctrl-C reaches every program anyway.
    run.signal(signal);
    // 130 for SIGINT (2) and 143 for SIGTERM (15): vindrer3 catches the signal, cleans up and
    // exits with this code.
    EXPECT_EQ(run.wait(), 128 + signal);
    ::unlink(inRun("started").c_str());
    // Neither out.txt nor a lock, batch or work file may be left.
    EXPECT_EQ(runFiles(), std::vector<std::string>{"vinhelp.txt"}) << signal;
  }
  EXPECT_EQ(pipeline_.log().find("lexon3"), std::string::npos);

  // At the prompt: the empty input file and the lock go with it.
  Background idle(pipeline_, {});
  // The input file is made shortly before the prompt, so its appearance says the program is nearly
  // there; the short sleep after it covers the rest.
  ASSERT_TRUE(WaitForFile(inRun("vintemp.g$0")));
  ::usleep(50000);
  idle.signal(SIGINT);
  EXPECT_EQ(idle.wait(), 128 + SIGINT);
  EXPECT_EQ(runFiles(), std::vector<std::string>{"vinhelp.txt"});
}

// Alive, and no zombie waiting to be reaped.
bool Alive(pid_t pid) {
  // The line reads like "812 (sh) S 1 ...". The name in parentheses may itself hold a ")", so the
  // last one counts: here it is at position 7 and the state letter at 9. A text without one means
  // the process is gone.
  std::string stat = ReadFileText("/proc/" + std::to_string(pid) + "/stat");
  size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

// A kill -9 of vindrer3 ends its whole pipeline, and until the last of its programs is gone the
// directory stays locked: a killed run's stage never writes into the next run's files.
TEST_F(PromptLoopTest, KilledRunNeverMixesWithTheNext) {
  std::string parser = ReadFileText(pipeline_.bin() + "/parser");
  // Past its sleep it would go on as the usual stand-in, and lexon3's would write "first".
  WriteFile(pipeline_.bin() + "/parser", "#!/bin/sh\necho $$ >stage.pid\nsleep 1\ncat\n", true);
  Background first(pipeline_, {"o=out.txt"});
  first.type("first\n");
  // The shell creates stage.pid before echo fills it, so the short sleep afterwards lets the
  // number arrive before it is read.
  ASSERT_TRUE(WaitForFile(inRun("stage.pid")));
  ::usleep(20000);
  pid_t stage = std::stoi(ReadFileText(inRun("stage.pid")));
  ASSERT_TRUE(Alive(stage));
  // While the stage lives, its inherited descriptor holds the lock.
  std::string held = "";
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(stage) + "/fd")) {
    // A descriptor may close while the directory is being read; with an error code the link then
    // reads as empty and matches nothing, instead of throwing.
    std::error_code ec;
    std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
    if (target.ends_with("/vindrer3.lck")) held = target;
  }
  EXPECT_NE(held, "") << "the stage does not hold the lock";
  // SIGKILL cannot be caught, so vindrer3 has no chance to stop its stages or remove its files
  // itself.
  first.signal(SIGKILL);
  EXPECT_EQ(first.wait(), -1);
  for (int i = 0; i < 200 && Alive(stage); ++i) ::usleep(10000);
  EXPECT_FALSE(Alive(stage)) << "the stage outlived vindrer3";

  // The stage's own child, its sleep, still holds the inherited lock: no run may start yet.
  WriteFile(pipeline_.bin() + "/parser", parser, true);
  ::unlink(inRun("stage.pid").c_str());
  RunResult early = pipeline_.runFrontEnd({"o=out.txt"}, "second\n\n");
  EXPECT_EQ(early.status, 1);
  EXPECT_TRUE(early.errors.starts_with("Another vindrer3 is running in this directory"))
      << early.errors;
  ::usleep(1200000);  // past the killed stage's sleep
  RunResult second = pipeline_.runFrontEnd({"o=out.txt"}, "second\n\n");
  EXPECT_EQ(second.status, 0) << second.errors;
  // Since o= adds to the file in the prompt loop, a line from the first run would stand before
  // this one if any of its stages had gone on.
  EXPECT_EQ(ReadFileText(inRun("out.txt")), "translated: second\r\n");
}

}  // namespace
}  // namespace vin
