// vindrer3 run as a whole with stand-in programs: the prompt loop driven through standard
// input, file mode, failed starts of the interpreter and the settings it refuses.
#include "frontend/prompt_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/test_support.h"

namespace vin {
namespace {

using testing::Exists;
using testing::ListDirectory;
using testing::RunResult;
using testing::StandInPipeline;
using testing::WriteFile;

const std::string kShownPrompt = "(<ENTER> to quit)-->";

class PromptLoopTest : public ::testing::Test {
 protected:
  std::string inRun(const std::string& name) const { return pipeline_.run() + "/" + name; }
  std::vector<std::string> runFiles() const { return ListDirectory(pipeline_.run()); }

  StandInPipeline pipeline_;
};

TEST_F(PromptLoopTest, EmptyFirstLineRunsNothing) {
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
  RunResult result = pipeline_.runFrontEnd({}, "coi\nmi klama\n\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, kShownPrompt + "\ncoi\r\n\ntranslated: coi\r\n" + kShownPrompt +
                               "\nmi klama\r\n\ntranslated: mi klama\r\n" + kShownPrompt);
  const std::string oneRun =
      "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
      "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
      "lexon3 [i=vintemp.g$3] [-]\n";
  EXPECT_EQ(pipeline_.log(), "parser [-f] [-t] stdin=[coi\r]\n" + oneRun +
                                 "parser [-f] [-t] stdin=[mi klama\r]\n" + oneRun);
  // The work files and the batch file are gone; the input file stays, empty.
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"vinhelp.txt", "vintemp.g$0"}));
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$0")), "");
}

TEST_F(PromptLoopTest, KeptWorkFilesStay) {
  RunResult result = pipeline_.runFrontEnd({"*", "-n"}, "coi\n\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"vinbat.bat", "vinhelp.txt", "vintemp.g$0",
                                                  "vintemp.g$1", "vintemp.g$2", "vintemp.g$3"}));
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$3")), "coi\r\n");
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
  RunResult result = pipeline_.runFrontEnd({"text.txt", "-e"}, "never read\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "\ncoi do\r\n\n");
  EXPECT_EQ(pipeline_.log(),
            "parser [-f] [-t] stdin=[coi do\r]\n"
            "treeform [i=vintemp.g$1] [o=vintemp.g$2]\n"
            "brakit [vintemp.g$2] [vintemp.g$3] [-n]\n"
            "lexon3 [i=vintemp.g$3] [o=vindrer3.out] [-] [-e]\n");
  EXPECT_EQ(ReadFileText(inRun("vindrer3.out")), "translated: coi do\r\n");
  EXPECT_EQ(runFiles(), (std::vector<std::string>{"text.txt", "vindrer3.out", "vinhelp.txt"}));
}

TEST_F(PromptLoopTest, ShellCharactersInTheInputNameRunOnlyThePipeline) {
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
  WriteFile(inRun("plain"), "not a program\n");
  struct Row {
    const char* name;
    std::vector<std::string> env;
    const char* line;
  };
  const Row rows[] = {
      {"no COMSPEC, no vincmd beside", {}, "DosErr=2, File not found\n"},
      {"COMSPEC missing", {"COMSPEC=" + inRun("nosuch")}, "DosErr=2, File not found\n"},
      {"COMSPEC in a missing directory",
       {"COMSPEC=" + inRun("no/cmd")},
       "DosErr=3, Path not found\n"},
      {"COMSPEC not executable", {"COMSPEC=" + inRun("plain")}, "DosErr=5, Access denied\n"},
  };
  std::filesystem::remove(pipeline_.vincmd());
  for (const Row& row : rows) {
    RunResult result = pipeline_.runFrontEnd({}, "coi\nmi\n\n", row.env);
    EXPECT_EQ(result.status, 0) << row.name;
    EXPECT_EQ(result.output, kShownPrompt + row.line + kShownPrompt + row.line + kShownPrompt)
        << row.name;
    EXPECT_FALSE(Exists(inRun("vinbat.bat"))) << row.name;
  }
  EXPECT_EQ(pipeline_.log(), "");
}

TEST_F(PromptLoopTest, ComspecNamesTheInterpreter) {
  std::filesystem::rename(pipeline_.vincmd(), pipeline_.bin() + "/mycmd");
  RunResult result =
      pipeline_.runFrontEnd({"o=out.txt"}, "coi\n\n", {"COMSPEC=" + pipeline_.bin() + "/mycmd"});
  EXPECT_EQ(result.output, kShownPrompt + "\ncoi\r\n\n" + kShownPrompt);
  EXPECT_EQ(ReadFileText(inRun("out.txt")), "translated: coi\r\n");
}

TEST_F(PromptLoopTest, RefusedSettingsRunNothing) {
  WriteFile(inRun("text.txt"), "coi\r\n");
  WriteFile(inRun("vindrer3.out"), "coi\r\n");
  struct Row {
    std::vector<std::string> params;
    const char* line;
  };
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
       "File name \"a?b\" holds a blank or a control character, which the batch file cannot "
       "carry; nothing was run\n"},
      {{"-f\r"},
       "The format character after -f is a control character, which the batch file cannot "
       "carry; nothing was run\n"},
  };
  for (const Row& row : rows) {
    RunResult result = pipeline_.runFrontEnd(row.params, "coi\n\n");
    EXPECT_EQ(result.status, 1) << row.params[0];
    EXPECT_EQ(result.output, row.line) << row.params[0];
    EXPECT_EQ(runFiles(), (std::vector<std::string>{"text.txt", "vindrer3.out", "vinhelp.txt"}))
        << row.params[0];
  }
  EXPECT_EQ(pipeline_.log(), "");
  // Another directory's file of a work file's name is nobody's work file.
  std::filesystem::create_directory(inRun("sub"));
  EXPECT_EQ(pipeline_.runFrontEnd({"text.txt", "o=sub/vintemp.g$1"}, "").status, 0);
}

TEST_F(PromptLoopTest, FailedFileOperationEndsWithRuntimeError) {
  std::filesystem::create_directory(inRun("vintemp.g$0"));
  RunResult result = pipeline_.runFrontEnd({}, "coi\n\n");
  EXPECT_EQ(result.status, 5);
  EXPECT_EQ(result.output, "Runtime error 5\n");

  std::filesystem::create_directory(inRun("vinbat.bat"));
  WriteFile(inRun("text.txt"), "coi\r\n");
  result = pipeline_.runFrontEnd({"text.txt"}, "");
  EXPECT_EQ(result.status, 5);
  EXPECT_EQ(result.output, "Runtime error 5\n");
  EXPECT_EQ(pipeline_.log(), "");
}

TEST_F(PromptLoopTest, LongTypedLineIsCut) {
  pipeline_.runFrontEnd({"*"}, std::string(255, 'a') + "b\n\n");
  // parser's stand-in copies what it read, and the typed line held 255 characters of it.
  EXPECT_EQ(ReadFileText(inRun("vintemp.g$1")), std::string(255, 'a') + "\r\n");
}

}  // namespace
}  // namespace vin
