// The built brakit run as the front end and a user run it: parameters, the console dialogue
// driven through standard input, and the failures of its files, each in a temporary directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built brakit as a separate process and compares what a caller can observe: the exit
// status, the text shown and the bytes of the files left behind. A test puts its input into a
// scratch directory, lets the fixture build and run one shell command there, and checks the
// returned outcome against texts joined from the shared constants below. Standard error is merged
// into the shown text, so an unexpected message fails the comparison too. Files stay between runs
// within one test, but not from one test to the next.
struct Outcome {
  int status;
  std::string shown;  // standard output
};

// GoogleTest constructs a new fixture for each test, so each has a scratch directory of its own
// and may reuse names such as "in.par".
class BrakitTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) { scratch_.write(name, bytes); }
  std::string Get(const std::string& name) { return scratch_.read(name); }
  bool Exists(const std::string& name) { return fs::exists(dir_ / name); }

  // Runs brakit in the temporary directory with `typed` as its standard input, from a file or,
  // when `piped`, through pipes at both ends as a pipeline stage has them.
  Outcome Brakit(const std::vector<std::string>& parameters, const std::string& typed = "",
                 bool piped = false) {
    // The typed text travels through a file, so CR LF and quotes reach brakit unchanged. When it
    // is empty the file is still made, and brakit meets the end of its input instead of waiting at
    // a terminal.
    Put(".typed", typed);
    // Single quotes keep the shell from expanding "*" and "?" into file names. A parameter must
    // not itself contain a single quote, which would end the quoting.
    std::string brakit = "'" VIN_BIN_DIR "/brakit'";
    for (const std::string& p : parameters) brakit += " '" + p + "'";
    // A pipeline reports the status of its last command, here cat, so the braces save brakit's own
    // status in .status. The inner 2>&1 sends error text down the same pipe. The names after cd
    // are relative, so the redirections land in the scratch directory.
    std::string command = "cd '" + dir_.string() + "' && " +
                          (piped ? "cat .typed | { " + brakit + " 2>&1; echo $? >.status; } | cat"
                                 : brakit + " <.typed") +
                          " >.shown 2>&1";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    // When piped, the shell's status belongs to cat and the real one is read back from .status;
    // otherwise brakit is the last command and the shell passes its status on.
    Outcome run{piped ? std::stoi(Get(".status")) : WEXITSTATUS(raw), Get(".shown")};
    // The helper's own files go before the test looks at the directory. Removing .status after an
    // unpiped run, where it was not made, is no error.
    for (const char* name : {".typed", ".shown", ".status"}) fs::remove(dir_ / name);
    return run;
  }

  vin::ScratchDir scratch_;
  // Must be declared after scratch_, since members are initialised in declaration order and this
  // one reads its path.
  fs::path dir_{scratch_.path()};
};

// The questions end without a line break, and answers from a file are not echoed, so successive
// questions stand directly behind each other in the expected text.
const std::string kInQ = "What file for input (\".par\" is default delimiter): ";
const std::string kNumQ = "Do you want delimiter numbering (Y/N)?: ";
std::string OutQ(const std::string& proposed) {
  return "What file for output (default is " + proposed + "): ";
}
const std::string kUsage =
    "Command format: \"BRAKIT [infile [outfile]] [-n]\". (\"-n\" turns off delim count)\n";
const std::string kCancelled = "Processing cancelled\n\n";

// The first sentence runs over two input lines, so the output shows lines being joined as well as
// cut. The second begins at ".i", which calls for a sentence break.
const std::string kParse =
    "(*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} (*citka-2* lo\r\n"
    "plise) {ku'o vau}) .i (do {citka <le plise>})\r\n";
// The first text line is a width break: its last blank is at position 66, and "(*citka-2*" would
// reach 76, past the limit of 72. Numbers give the depth within one kind of bracket, so a pair
// shares its number. Depth carries over lines: "(*citka-2*" gets 2 because the "(" of the line
// before is still open. The blank line between sentences has an empty numbering line, hence two
// empty lines here and one in kPlain.
const std::string kNumbered =
    " (*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} \r\n"
    " 1             1      1   2           21 1        2           211 \r\n"
    "(*citka-2* lo plise) {ku'o vau})\r\n"
    "2                  2 1        11\r\n"
    "\r\n"
    "\r\n"
    ".i (do {citka <le plise>})\r\n"
    "   1   1      1        111\r\n";
const std::string kPlain =
    " (*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} \r\n"
    "(*citka-2* lo plise) {ku'o vau})\r\n"
    "\r\n"
    ".i (do {citka <le plise>})\r\n";

// With both names given, no question is asked, not even about numbering, which is then on unless
// -n is present. The second run writes over the output of the first.
TEST_F(BrakitTest, AsTheFrontEndRunsItNothingIsShown) {
  Put("vintemp.g$2", kParse);
  Outcome numbered = Brakit({"vintemp.g$2", "vintemp.g$3"});
  EXPECT_EQ(numbered.status, 0);
  EXPECT_EQ(numbered.shown, "");
  EXPECT_EQ(Get("vintemp.g$3"), kNumbered);
  Outcome plain = Brakit({"vintemp.g$2", "vintemp.g$3", "-n"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.shown, "");
  EXPECT_EQ(Get("vintemp.g$3"), kPlain);
}

// A single name without an extension serves twice: "x" is read as x.par and written as x.fmt.
TEST_F(BrakitTest, DefaultNamesFromOneParameter) {
  Put("x.par", kParse);
  Outcome run = Brakit({"x"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.shown, "");
  EXPECT_EQ(Get("x.fmt"), kNumbered);
}

// The empty second answer accepts the proposed output name.
TEST_F(BrakitTest, DialogueWithDefaults) {
  Put("in.par", kParse);
  Outcome run = Brakit({}, "in\n\ny\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.shown, kInQ + OutQ("in.fmt") + kNumQ);
  EXPECT_EQ(Get("in.fmt"), kNumbered);
}

// The carriage return must not become part of an answer, or "in.txt" would not be found. A typed
// extension is kept for the input and replaced in the proposal, while "out" gains ".fmt".
TEST_F(BrakitTest, DialogueAnswersWithCrLfAndTypedOutput) {
  Put("in.txt", kParse);
  Outcome run = Brakit({}, "in.txt\r\nout\r\nN\r\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.shown, kInQ + OutQ("in.fmt") + kNumQ);
  EXPECT_EQ(Get("out.fmt"), kPlain);
}

// A rejected numbering answer restarts the dialogue from the input name rather than repeating the
// last question, so "in" and the empty line are typed again after "maybe".
TEST_F(BrakitTest, DialogueAsksAgainAfterEmptyNameAndBadAnswer) {
  Put("in.par", kParse);
  Outcome run = Brakit({}, "\nin\n\nmaybe\nin\n\nn\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.shown, kInQ + "Enter valid file name for input (* to cancel)\n\n" + kInQ +
                           OutQ("in.fmt") + kNumQ +
                           "Please enter Y or N for delimiter numbering\n\n" + kInQ +
                           OutQ("in.fmt") + kNumQ);
  EXPECT_EQ(Get("in.fmt"), kPlain);
}

TEST_F(BrakitTest, CancellingCreatesNothing) {
  Put("in.par", kParse);
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::string typed;
    std::string shown;
    int status;  // 0 for a cancel asked for, 1 for a failure that formatted nothing
  } cases[] = {
      {"star typed", {}, "*\n", kInQ + kCancelled, 0},
      {"star parameter", {"in", "*"}, "", kCancelled, 0},
      {"question mark", {"?"}, "", kUsage + kCancelled, 0},
      {"input ends", {}, "", kInQ + kCancelled, 1},
      {"input ends after re-asking",
       {},
       "\n",
       kInQ +
           "Enter valid file name for input (* to "
           "cancel)\n\n" +
           kInQ + kCancelled,
       1},
      {"three names", {"in", "out", "more"}, "", kUsage + kCancelled, 1},
      {"four names", {"a", "b", "c", "d"}, "", kUsage + kCancelled, 1},
      {"upper-case -N", {"in", "-N"}, "", kUsage + kCancelled, 1},
      {"-n twice", {"-n", "in", "-n"}, "", kUsage + kCancelled, 1},
  };
  // These are the two outputs the parameters could lead to: in.fmt by default from "in", and
  // out.fmt from the three names.
  for (const Case& c : cases) {
    Outcome run = Brakit(c.parameters, c.typed);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.shown, c.shown) << c.name;
    EXPECT_FALSE(Exists("in.fmt")) << c.name;
    EXPECT_FALSE(Exists("out.fmt")) << c.name;
  }
}

// A device is written as named; a full one fails the run, and no file beside it is made.
TEST_F(BrakitTest, DeviceOutputIsWrittenAsNamed) {
  Put("in.par", kParse);
  Outcome full = Brakit({"in", "/dev/full", "-n"});
  // The exit status is the runtime error code itself, here 101 for a failed write.
  EXPECT_EQ(full.status, 101);
  EXPECT_EQ(full.shown, "Runtime error 101\n");
  EXPECT_FALSE(std::filesystem::exists("/dev/full.fmt"));
  // The same kind of name succeeds when the device accepts the bytes, so the failure above comes
  // from the write and not from naming a device.
  EXPECT_EQ(Brakit({"in", "/dev/null", "-n"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists("/dev/null.fmt"));
}

// The input is opened before the output is created, so a failure here leaves no empty out.fmt.
// Code 2 stands for a missing file, 3 for a missing directory on the way to it.
TEST_F(BrakitTest, MissingInputStopsBeforeTheOutputIsCreated) {
  Outcome run = Brakit({"missing", "out"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.shown, "Runtime error 2\n");
  EXPECT_FALSE(Exists("out.fmt"));
  Outcome noDirectory = Brakit({"nowhere/in.par", "out"});
  EXPECT_EQ(noDirectory.status, 3);
  EXPECT_EQ(noDirectory.shown, "Runtime error 3\n");
}

TEST_F(BrakitTest, UnwritableOutputStops) {
  Put("in.par", kParse);
  fs::create_directory(dir_ / "taken.fmt");
  struct Case {
    const char* name;
    std::string output;
    int code;
  } cases[] = {
      {"a directory", "taken.fmt", 5},
      {"a missing directory", "nowhere/out.fmt", 3},
  };
  // The input is good in both cases, so the code comes from creating the output.
  for (const Case& c : cases) {
    Outcome run = Brakit({"in", c.output});
    EXPECT_EQ(run.status, c.code) << c.name;
    EXPECT_EQ(run.shown, "Runtime error " + std::to_string(c.code) + "\n") << c.name;
  }
}

TEST_F(BrakitTest, FullDiskStopsWithItsCode) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Put("in.par", kParse);
  // Through a link, since a name without "." would get ".fmt" appended.
  fs::create_symlink("/dev/full", dir_ / "full.fmt");
  // The write must pass through this link to the device to fail with 101, whereas a link to an
  // ordinary file is replaced.
  Outcome run = Brakit({"in", "full.fmt"});
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.shown, "Runtime error 101\n");
}

TEST_F(BrakitTest, OutputThatIsTheInputIsRefused) {
  Put("in.par", kParse);
  fs::create_hard_link(dir_ / "in.par", dir_ / "link.fmt");
  fs::create_directory(dir_ / "sub");
  // A name of 30 characters gets no extension, so the default output name equals the input name
  // and one parameter is enough to collide.
  const std::string name30(30, 'p');
  Put(name30, kParse);
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
  } cases[] = {
      {"same name", {"in.par", "in.par"}},
      {"another path", {"in.par", "sub/../in.par"}},
      {"a link", {"in", "link.fmt"}},
      {"a name too long for an extension", {name30}},
  };
  // The hard link shares no name with its input, so comparing names would not catch it. The
  // refusal ends with status 0 like a cancel, and the contents are checked because creating the
  // output first would have emptied them.
  for (const Case& c : cases) {
    Outcome run = Brakit(c.parameters);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.shown, "Output file is the input file; processing cancelled\n") << c.name;
    EXPECT_EQ(Get("in.par"), kParse) << c.name;
    EXPECT_EQ(Get(name30), kParse) << c.name;
  }
}

TEST_F(BrakitTest, ExistingOutputIsReplaced) {
  Put("in.par", kParse);
  // Longer than the new output, so any old bytes left behind it would show.
  Put("in.fmt", std::string(10000, 'z'));
  EXPECT_EQ(Brakit({"in"}).status, 0);
  EXPECT_EQ(Get("in.fmt"), kNumbered);
}

// The extension is looked for after the last slash only. Taking the dot of "./" or "sub.d" for its
// start would give the stray names .fmt and sub.fmt checked below.
TEST_F(BrakitTest, DefaultOutputGoesBesideTheInputWhateverTheDirectoryNames) {
  Put("in.par", kParse);
  fs::create_directory(dir_ / "sub.d");
  Put("sub.d/x.par", kParse);
  EXPECT_EQ(Brakit({"./in.par"}).status, 0);
  EXPECT_EQ(Get("in.fmt"), kNumbered);
  EXPECT_EQ(Brakit({"sub.d/x"}).status, 0);
  EXPECT_EQ(Get("sub.d/x.fmt"), kNumbered);
  EXPECT_FALSE(Exists(".fmt"));
  EXPECT_FALSE(Exists("sub.fmt"));
}

TEST_F(BrakitTest, APlantedLinkUnderTheOutputIsReplacedNotWrittenThrough) {
  Put("in.par", kParse);
  Put("victim.txt", "a user's own file");
  fs::create_symlink("victim.txt", dir_ / "in.fmt");
  EXPECT_EQ(Brakit({"in"}).status, 0);
  EXPECT_EQ(Get("victim.txt"), "a user's own file");
  // symlink_status looks at the link itself; following it would find a regular file, victim.txt,
  // even if the link were still there.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "in.fmt")));
  EXPECT_EQ(Get("in.fmt"), kNumbered);
}

TEST_F(BrakitTest, AnInputThatIsNotAFileIsRefusedInOneLine) {
  fs::create_directory(dir_ / "d.par");
  // Opening a FIFO without a writer blocks, so the run ends only because the kind is checked
  // before the open.
  ASSERT_EQ(mkfifo((dir_ / "f.par").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero.par");
  Put("d.fmt", "previous");
  struct Case {
    std::string input;
    std::string shown;
  } cases[] = {
      {"d", "Input file \"d.par\" is a directory, not a file; processing cancelled\n"},
      {"f", "Input file \"f.par\" is a FIFO, not a file; processing cancelled\n"},
      {"zero", "Input file \"zero.par\" is a device, not a file; processing cancelled\n"},
  };
  for (const Case& c : cases) {
    Outcome run = Brakit({c.input, "d.fmt"});
    EXPECT_EQ(run.status, 1) << c.input;
    EXPECT_EQ(run.shown, c.shown) << c.input;
    // The refusal comes before the output is touched, so an earlier result survives.
    EXPECT_EQ(Get("d.fmt"), "previous") << c.input;
  }
}

// "-" is standard input, read once from the front whatever it is, and standard output, which is
// also where the formatted parse goes when only the input is named "-".
TEST_F(BrakitTest, StandardStreamsNamedWithADash) {
  Put("in.par", kParse);
  // In the last case answers and parse share one stream, so the formatter must go on exactly where
  // the dialogue stopped reading.
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::string typed;
    bool piped;
    std::string shown;
    const char* file;  // written, or empty
  } cases[] = {
      {"pipes both ends", {"-", "/dev/stdout", "-n"}, kParse, true, kPlain, ""},
      {"pipes, numbered", {"-", "/dev/stdout"}, kParse, true, kNumbered, ""},
      {"dash for both", {"-", "-", "-n"}, kParse, true, kPlain, ""},
      {"output defaults to standard output", {"-"}, kParse, false, kNumbered, ""},
      {"to a named file", {"-", "out", "-n"}, kParse, true, "", "out.fmt"},
      {"from a named file", {"in", "-", "-n"}, "", true, kPlain, ""},
      {"empty input", {"-", "-"}, "", true, "", ""},
      {"the parse follows the typed answers",
       {},
       "-\n\nn\n" + kParse,
       false,
       kInQ + OutQ("-") + kNumQ + kPlain,
       ""},
  };
  for (const Case& c : cases) {
    Outcome run = Brakit(c.parameters, c.typed, c.piped);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.shown, c.shown) << c.name;
    if (*c.file != '\0') {
      EXPECT_EQ(Get(c.file), kPlain) << c.name;
    }
    // The dash is exempt from the extension rules and must not turn into a file name.
    EXPECT_FALSE(Exists("-.par") || Exists("-.fmt") || Exists("-")) << c.name;
  }
}

// Both switches are looked for before the dialogue starts, at any position, so "in" need not
// exist.
TEST_F(BrakitTest, HelpAndVersionAskNothing) {
  Outcome help = Brakit({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.shown,
            "Usage: brakit [infile [outfile]] [-n]\n"
            "Breaks the bracketed parse into lines of at most 72 characters with a numbering "
            "line under\neach (-n: without); asks at the console for what the parameters leave "
            "open.\nAn infile named - is standard input, an outfile named - standard output (the "
            "default\nafter an infile -).\n");
  Outcome version = Brakit({"in", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.shown, "brakit (vindrer) 1.0\n");
}

}  // namespace
