// The built treeform program run in a scratch directory: a small tree from node table and
// rule file to the bracketed text and the three dumps, byte for byte, and the ways a run ends
// early.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// Runs the built treeform program through the shell and compares its exit status, its screen text
// and the files it leaves. Treeform builds the command line and collects a RunResult; the
// fixture's Run rewrites the parameters first, so that one test covers four ways of giving the
// table and keeping the tree. Each run takes place inside a ScratchDirectory, because the program
// uses fixed file names in the current directory, and the rule file is put there beforehand
// wherever a run needs it.
const std::string kRuleFile = std::string(VIN_SOURCE_DIR) + "/treerules/testdata/gramrule.txt";

// The status is the exit code, or -1 when there is none to report. The screen text holds standard
// output and standard error together.
struct RunResult {
  int status = -1;
  std::string screen;
};

// Each parameter (blank-separated in `parameters`) is quoted for the shell, since the pipeline's
// names hold "$". Standard input is `input` when one is named.
RunResult Treeform(const std::string& parameters, const std::string& input = "") {
  std::string command = std::string(VIN_BIN_DIR) + "/treeform";
  size_t start = 0;
  // Cuts at single blanks, so "i=a o=b" becomes 'i=a' 'o=b'. Two blanks in a row would pass an
  // empty parameter, and a single quote within a parameter would end the quoting early.
  while (start < parameters.size()) {
    size_t end = parameters.find(' ', start);
    if (end == std::string::npos) end = parameters.size();
    command += " '" + parameters.substr(start, end - start) + "'";
    start = end + 1;
  }
  if (!input.empty()) command += " < '" + input + "'";
  // Standard error is joined after standard output has been sent to the file, so both end up in
  // it. The order of the two redirections matters.
  command += " > screen.txt 2>&1";
  int raw = std::system(command.c_str());
  RunResult run;
  // std::system returns a wait status, which contains an exit code only when the process exited by
  // itself.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.screen = ReadFileText("screen.txt");
  return run;
}

// Tests about a missing rule file leave this call out.
void UseTestRules() { WriteFileText("gramrule.txt", ReadFileText(kRuleFile)); }

// Where the node table comes from and where the tree is kept: every run of a test in this
// suite gives the same outputs, screens and statuses in each way.
struct Mode {
  // Used as the suffix of the test name, so it may contain only characters that GoogleTest accepts
  // there.
  const char* name;
  bool inMemory;
  bool standardInput;
};

class TreeformModeTest : public ::testing::TestWithParam<Mode> {
 protected:
  // Runs with the table that i= names read from standard input when the mode says so, and the
  // tree in memory.
  RunResult Run(const std::string& parameters) {
    // The added blanks let " i=" match the first parameter as well, while "i=" inside another
    // parameter does not match. They are cut off again before the run.
    std::string line = " " + parameters + " ";
    std::string input;
    size_t at = line.find(" i=");
    if (GetParam().standardInput && at != std::string::npos) {
      // For " i=in.par o=out.par " the match is at 0 and the end at 9, so six characters from 3 on
      // give "in.par", and the line becomes " i=- o=out.par ".
      size_t end = line.find(' ', at + 1);
      input = line.substr(at + 3, end - at - 3);
      line.replace(at + 1, end - at - 1, "i=-");
    }
    // The option brings its own closing blank, so the line still ends in exactly one for the cut
    // below.
    if (GetParam().inMemory) line += "--in-memory ";
    return Treeform(line.substr(1, line.size() - 2), input);
  }
  // How a refusal names the node table `name`.
  std::string Shown(const std::string& name) const {
    return GetParam().standardInput ? "Node table from standard input"
                                    : "Node table \"" + name + "\"";
  }
  // True when the run keeps its tree in the work files, which can then be looked for afterwards.
  bool files() const { return !GetParam().inMemory; }
};

// The two flags are independent, so all four combinations are listed.
INSTANTIATE_TEST_SUITE_P(, TreeformModeTest,
                         ::testing::Values(Mode{"Files", false, false}, Mode{"Memory", true, false},
                                           Mode{"FilesFromStandardInput", false, true},
                                           Mode{"MemoryFromStandardInput", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// "mi se klama fe le zarci .i do klama le zarci gi'e cadzu"
const std::string kSentences = Table({
    "1 KOhA mi",
    "2 sumti 1",
    "3 SE se",
    "4 BRIVLA klama",
    "5 tanru_unit 3 4",
    "6 selbri 5",
    "7 FA fe",
    "8 LE le",
    "9 BRIVLA zarci",
    "10 selbri 9",
    "11 sumti 8 10",
    "12 sumti 7 11",
    "13 bridi_tail 6 12",
    "14 sentence 2 13",
    "15 I .i",
    "16 KOhA do",
    "17 sumti 16",
    "18 BRIVLA klama",
    "19 selbri 18",
    "20 LE le",
    "21 BRIVLA zarci",
    "22 selbri 21",
    "23 sumti 20 22",
    "24 bridi_tail 19 23",
    "25 GIhA gi'e",
    "26 BRIVLA cadzu",
    "27 selbri 26",
    "28 bridi_tail 27",
    "29 bridi_tail 24 25 28",
    "30 sentence 17 29",
    "31 paragraph 15 30",
    "32 text 14 31",
});

// Follows one tree through all the passes. In the first sentence the tag fe gives node 12 the S
// text "+FA2-11"; the second dump has "+SE2-%2;+FA2-11" at the word klama, node 4; the third has
// klama-2 at node 2 and klama-1 at node 11. The bracketed text shows these last marks between
// asterisks.
TEST_P(TreeformModeTest, SentencesToBracketedTextAndDumps) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("vintemp.g$1", DosLines(kSentences));
  RunResult run = Run("i=vintemp.g$1 o=vintemp.g$2");
  EXPECT_EQ(run.status, 0);
  // A successful run prints nothing on either stream.
  EXPECT_EQ(run.screen, "");
  // The work files stay behind after the run when the tree is kept in files, and must not appear
  // at all when it is in memory.
  EXPECT_EQ(FileExists("vintemp.g$a"), files());
  EXPECT_EQ(FileExists("vintemp.g$b"), files());
  EXPECT_EQ(ReadFileText("vintemp.g$2"),
            "({*klama-2* mi <[se klama] (fe *klama-1* {le zarci})>} <.i [\r\n"
            "*klama-1/cadzu-1* do ({klama *klama-2* <le zarci>} gi'e cadzu)]>)\r\n");
  // All three dumps have the same columns; what changes from one to the next is the content of the
  // Pass column.
  const std::string header = "#\tRule\tPass\tWord\tParent\tChildren\r\n";
  // The dump after the S pass. Sentence 14 lists only 2: its other child, the bridi_tail 13, has a
  // text of its own but is no argument constituent, so that text is not taken over. The root has
  // parent 0.
  EXPECT_EQ(
      ReadFileText("vindebug.1$s"),
      header +
          DosLines(
              "1\tKOhA\t\tmi\t2\n2\tsumti\t2\t\t14\t1\n3\tSE\t\tse\t5\n4\tBRIVLA\t\tklama\t5\n"
              "5\ttanru_unit\t\t\t6\t3\t4\n6\tselbri\t\t\t13\t5\n7\tFA\t\tfe\t12\n8\tLE\t\tle\t11\n"
              "9\tBRIVLA\t\tzarci\t10\n10\tselbri\t\t\t11\t9\n11\tsumti\t11\t\t12\t8\t10\n"
              "12\tsumti\t+FA2-11\t\t13\t7\t11\n13\tbridi_tail\t+FA2-11\t\t14\t6\t12\n"
              "14\tsentence\t2\t\t32\t2\t13\n15\tI\t\t.i\t31\n16\tKOhA\t\tdo\t17\n"
              "17\tsumti\t17\t\t30\t16\n18\tBRIVLA\t\tklama\t19\n19\tselbri\t\t\t24\t18\n"
              "20\tLE\t\tle\t23\n21\tBRIVLA\t\tzarci\t22\n22\tselbri\t\t\t23\t21\n"
              "23\tsumti\t23\t\t24\t20\t22\n24\tbridi_tail\t23\t\t29\t19\t23\n25\tGIhA\t\tgi'"
              "e\t29\n"
              "26\tBRIVLA\t\tcadzu\t27\n27\tselbri\t\t\t28\t26\n28\tbridi_tail\t\t\t29\t27\n"
              "29\tbridi_tail\t\t\t30\t24\t25\t28\n30\tsentence\t17\t\t31\t17\t29\n"
              "31\tparagraph\t\t\t32\t15\t30\n32\ttext\t\t\t0\t14\t31\n"));
  // The dump after the B pass. The argument 17 stands before both halves joined by gi'e and so
  // reaches klama at node 18 and cadzu at node 26, while 23 belongs to the first half and shows up
  // only at node 18.
  EXPECT_EQ(
      ReadFileText("vindebug.2$b"),
      header +
          DosLines(
              "1\tKOhA\t\tmi\t2\n2\tsumti\t\t\t14\t1\n3\tSE\t\tse\t5\n"
              "4\tBRIVLA\t+SE2-%2;+FA2-11\tklama\t5\n5\ttanru_unit\t2;+FA2-11\t\t6\t3\t4\n"
              "6\tselbri\t2;+FA2-11\t\t13\t5\n7\tFA\t\tfe\t12\n8\tLE\t\tle\t11\n"
              "9\tBRIVLA\t\tzarci\t10\n10\tselbri\t\t\t11\t9\n11\tsumti\t\t\t12\t8\t10\n"
              "12\tsumti\t\t\t13\t7\t11\n13\tbridi_tail\t2\t\t14\t6\t12\n"
              "14\tsentence\t\t\t32\t2\t13\n15\tI\t\t.i\t31\n16\tKOhA\t\tdo\t17\n"
              "17\tsumti\t\t\t30\t16\n18\tBRIVLA\t17;23\tklama\t19\n19\tselbri\t17;23\t\t24\t18\n"
              "20\tLE\t\tle\t23\n21\tBRIVLA\t\tzarci\t22\n22\tselbri\t\t\t23\t21\n"
              "23\tsumti\t\t\t24\t20\t22\n24\tbridi_tail\t17\t\t29\t19\t23\n25\tGIhA\t\tgi'e\t29\n"
              "26\tBRIVLA\t17\tcadzu\t27\n27\tselbri\t17\t\t28\t26\n28\tbridi_tail\t17\t\t29\t27\n"
              "29\tbridi_tail\t17\t\t30\t24\t25\t28\n30\tsentence\t\t\t31\t17\t29\n"
              "31\tparagraph\t\t\t32\t15\t30\n32\ttext\t\t\t0\t14\t31\n"));
  // The dump of the place annotations. Node 17 has "klama-1/cadzu-1" because one argument fills a
  // place of two predicates, and the slash separates them.
  EXPECT_EQ(
      ReadFileText("vindebug.3$s"),
      header +
          DosLines(
              "1\tKOhA\t\tmi\t2\n2\tsumti\tklama-"
              "2\t\t14\t1\n3\tSE\t\tse\t5\n4\tBRIVLA\t\tklama\t5\n"
              "5\ttanru_unit\t\t\t6\t3\t4\n6\tselbri\t\t\t13\t5\n7\tFA\t\tfe\t12\n8\tLE\t\tle\t11\n"
              "9\tBRIVLA\t\tzarci\t10\n10\tselbri\t\t\t11\t9\n11\tsumti\tklama-1\t\t12\t8\t10\n"
              "12\tsumti\t\t\t13\t7\t11\n13\tbridi_tail\t\t\t14\t6\t12\n"
              "14\tsentence\t\t\t32\t2\t13\n15\tI\t\t.i\t31\n16\tKOhA\t\tdo\t17\n"
              "17\tsumti\tklama-1/"
              "cadzu-1\t\t30\t16\n18\tBRIVLA\t\tklama\t19\n19\tselbri\t\t\t24\t18\n"
              "20\tLE\t\tle\t23\n21\tBRIVLA\t\tzarci\t22\n22\tselbri\t\t\t23\t21\n"
              "23\tsumti\tklama-2\t\t24\t20\t22\n24\tbridi_tail\t\t\t29\t19\t23\n25\tGIhA\t\tgi'"
              "e\t29\n"
              "26\tBRIVLA\t\tcadzu\t27\n27\tselbri\t\t\t28\t26\n28\tbridi_tail\t\t\t29\t27\n"
              "29\tbridi_tail\t\t\t30\t24\t25\t28\n30\tsentence\t\t\t31\t17\t29\n"
              "31\tparagraph\t\t\t32\t15\t30\n32\ttext\t\t\t0\t14\t31\n"));
}

TEST(TreeformTest, DefaultNamesWithoutParameters) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("testin.par", DosLines(Table({"1 KOhA mi", "2 BRIVLA klama", "3 text 1 2"})));
  // Neither parameter is one the program acts on, so it takes testin.par and testout.par, and the
  // unknown ones do not stop the run.
  RunResult run = Treeform("x=other.txt input=a.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFileText("testout.par"), "(mi klama)\r\n");
}

TEST_P(TreeformModeTest, EmptyNodeTableEndsWithReadPastEnd) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("in.par", "");
  // Put there beforehand so that the check below can tell an untouched output from one that was
  // emptied or removed.
  WriteFileText("out.par", "the previous output\r\n");
  RunResult run = Run("i=in.par o=out.par");
  // For a file error the exit status equals the error number on the screen.
  EXPECT_EQ(run.status, 100);
  EXPECT_EQ(run.screen, "\nFile error 100. Disk read error - read past end of file\n\n");
  // A run that fails leaves the previous output whole, and no temporary file beside it.
  EXPECT_EQ(ReadFileText("out.par"), "the previous output\r\n");
  // A left-over temporary file would be recognised by its name, a dot followed by the name of the
  // output.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".out.par")) << entry.path();
  }
  // The run got as far as the third dump, which has its header but no node line because the table
  // had none.
  EXPECT_EQ(ReadFileText("vindebug.3$s"), "#\tRule\tPass\tWord\tParent\tChildren\r\n");
}

TEST_P(TreeformModeTest, NoDumpsWritesTheSameParseAndNoDump) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("vintemp.g$1", DosLines(kSentences));
  ASSERT_EQ(Run("i=vintemp.g$1 o=with.par").status, 0);
  // The dumps of the first run are removed, so any that exist at the end must come from the
  // second.
  for (const char* name : {"vindebug.1$s", "vindebug.2$b", "vindebug.3$s"}) {
    std::filesystem::remove(name);
  }
  RunResult run = Run("i=vintemp.g$1 o=without.par --no-dumps");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.screen, "");
  // Leaving out the dumps must not change a byte of the parse.
  EXPECT_EQ(ReadFileText("without.par"), ReadFileText("with.par"));
  for (const char* name : {"vindebug.1$s", "vindebug.2$b", "vindebug.3$s"}) {
    EXPECT_FALSE(FileExists(name)) << name;
  }
}

TEST_P(TreeformModeTest, MissingRuleFileStopsAfterTheNodeFile) {
  ScratchDirectory dir;
  // No rule file is written in this test, and its absence is what ends the run.
  WriteFileText("in.par", DosLines(Table({"1 KOhA mi", "2 text 1"})));
  RunResult run = Run("i=in.par o=out.par");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.screen, "\nFile error 2. File not found\n\n");
  if (files()) {
    // Two nodes make three records of 166 bytes, because nodes are numbered from 1 and position 0
    // takes up a record too.
    EXPECT_EQ(ReadFileText("vintemp.g$a").size(), 3 * 166u);
  } else {
    EXPECT_FALSE(FileExists("vintemp.g$a"));
  }
  // The rules are needed before the first dump, so neither a dump nor the output has been started.
  EXPECT_FALSE(FileExists("vindebug.1$s"));
  EXPECT_FALSE(FileExists("out.par"));
}

TEST(TreeformTest, MissingInputIsReportedBeforeAnythingIsWritten) {
  ScratchDirectory dir;
  // The rules are present so that the input is the only file missing; otherwise the same error 2
  // could come from the rule file.
  UseTestRules();
  RunResult run = Treeform("i=absent.par o=out.par");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.screen, "\nFile error 2. File not found\n\n");
  // The input is opened before the node file is created.
  EXPECT_FALSE(FileExists("vintemp.g$a"));
}

TEST_P(TreeformModeTest, ForwardReferenceEndsWithReadPastEnd) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("in.par", DosLines(Table({"1 text 2", "2 KOhA mi"})));
  RunResult run = Run("i=in.par o=out.par");
  // The message is the same for a tree in memory, where no file is actually read beyond its end.
  EXPECT_EQ(run.screen, "\nFile error 100. Disk read error - read past end of file\n\n");
  EXPECT_FALSE(FileExists("out.par"));
}

TEST_P(TreeformModeTest, RefusalsNameTheFaultAndWriteNoOutput) {
  // Which modes a case is for: the names of files, and the node file treeform writes.
  enum Modes { kEvery, kNamedInput, kNamedInputToFiles };
  // The table and rules are the exact contents of in.par and gramrule.txt, and screen is the whole
  // text the run must print.
  struct Case {
    const char* name;
    std::string table;
    std::string rules;
    const char* parameters;
    std::string screen;
    Modes modes = kEvery;
  };
  const std::string in = Shown("in.par");
  std::string wide = "22\ttext";
  std::string leaves;
  // Makes 21 leaves and a node 22 that names them all, one child more than a node can have. The
  // line ends are written out here because these texts do not go through DosLines.
  for (int k = 1; k <= 21; ++k) {
    leaves += std::to_string(k) + "\tKOhA\tmi\r\n";
    (wide += '\t') += std::to_string(k);
  }
  std::string fullRules;
  for (int k = 1; k <= 101; ++k) fullRules += "spass r" + std::to_string(k) + "\r\n";
  const std::string rules = ReadFileText(kRuleFile);
  // The output is compared with the input as a file and not by spelling, so "./in.par" is
  // recognised as "in.par". Node numbers are held against the number of lines: in a table of two
  // lines, 3 is refused in the same way as 2147483647.
  const Case cases[] = {
      {"output is the input", "1\tKOhA\tmi\r\n", rules, "i=in.par o=./in.par",
       "Output file \"./in.par\" would overwrite the input file \"in.par\"; name another output "
       "with o=\n",
       kNamedInput},
      {"output is the rule file", "1\tKOhA\tmi\r\n", rules, "i=in.par o=gramrule.txt",
       "Output file \"gramrule.txt\" would overwrite \"gramrule.txt\", a file treeform uses "
       "itself; name another output with o=\n"},
      {"input is the node file", "", rules, "i=vintemp.g$a o=out.par",
       "Input file \"vintemp.g$a\" would be overwritten by the node file \"vintemp.g$a\" before "
       "it is read; copy it to another name\n",
       kNamedInputToFiles},
      {"21 children", leaves + wide + "\r\n", rules, "i=in.par o=out.par",
       in + ", line 22: node 22 has more than 20 children\n"},
      {"two fields", "1\tKOhA\r\n", rules, "i=in.par o=out.par",
       in + ", line 1: expected a node number, a rule name and at least one child or word, "
            "separated by TABs; found 2 fields\n"},
      {"101 spass entries", "1\tKOhA\tmi\r\n", fullRules, "i=in.par o=out.par",
       "Rule file \"gramrule.txt\", line 101: the spass table is full; it holds 100 entries\n"},
      {"the largest node number", "1\tKOhA\tmi\r\n2147483647\tsumti\t1\r\n", rules,
       "i=in.par o=out.par",
       in + ", line 2: node number 2147483647 is beyond the table's 2 lines; nodes are numbered "
            "from 1 to the number of lines\n"},
      {"one past the lines", "1\tKOhA\tmi\r\n3\tsumti\t1\r\n", rules, "i=in.par o=out.par",
       in + ", line 2: node number 3 is beyond the table's 2 lines; nodes are numbered from 1 to "
            "the number of lines\n"},
      {"a directory as input", "", rules, "i=sub o=out.par",
       "Node table \"sub\" is a directory, not a file; name the node table with i=\n", kNamedInput},
      {"a FIFO as input", "", rules, "i=fifo o=out.par",
       "Node table \"fifo\" is a FIFO, not a file; name the node table with i=\n", kNamedInput},
      {"a device as input", "", rules, "i=/dev/zero o=out.par",
       "Node table \"/dev/zero\" is a device, not a file; name the node table with i=\n",
       kNamedInput},
  };
  for (const Case& c : cases) {
    // With the table on standard input the program is given no input name, so a refusal that
    // quotes one cannot arise.
    if (c.modes != kEvery && GetParam().standardInput) continue;
    // With the tree in memory vintemp.g$a is not written, and so the input of that name is in no
    // danger.
    if (c.modes == kNamedInputToFiles && !files()) continue;
    ScratchDirectory dir;
    WriteFileText("gramrule.txt", c.rules);
    WriteFileText("in.par", c.table);
    std::filesystem::create_directory("sub");
    // A plain open of a FIFO for reading waits until something writes to it, so the run can end
    // only if the program refuses the FIFO without that wait.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    RunResult run = Run(c.parameters);
    // Refusals end with status 1, whereas file errors end with their own number.
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.screen, c.screen) << c.name;
    EXPECT_FALSE(FileExists("out.par")) << c.name;
    // The input and the rules must be unchanged after every refusal, above all where the output
    // named one of them.
    EXPECT_EQ(ReadFileText("in.par"), c.table) << c.name;
    EXPECT_EQ(ReadFileText("gramrule.txt"), c.rules) << c.name;
  }
}

// Tables with odd numbering either work silently or end with file error 100; they must not crash
// or hang the program.
TEST_P(TreeformModeTest, MalformedTablesEndInADefinedWay) {
  struct Case {
    const char* name;
    std::string table;
    const char* screen;
  };
  const Case cases[] = {
      // Node 3 is written past the end first, so 2 exists as empty room when line 2 names it.
      {"a child named before its line, inside the file",
       "3\tKOhA\tmi\r\n1\tsumti\t2\r\n"
       "2\tsumti\t1\r\n4\ttext\t1\t3\r\n",
       ""},
      {"a child named twice", "1\tKOhA\tmi\r\n2\tsumti\t1\r\n3\tsumti\t1\r\n4\ttext\t2\t3\r\n", ""},
      {"a node that is its own child", "1\tKOhA\tmi\r\n2\tsumti\t1\t2\r\n",
       "\nFile error 100. Disk read error - read past end of file\n\n"},
      {"the largest node number a table of 3 lines holds",
       "1\tKOhA\tmi\r\n3\tsumti\t1\r\n2\ttext\t1\r\n", ""},
      // The unreadable number sends the first line to position 0; node 2, the root by count,
      // was never written.
      {"a non-numeric node number", "x\tKOhA\tmi\r\n1\tKOhA\tdo\r\n",
       "\nFile error 100. Disk read error - read past end of file\n\n"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    UseTestRules();
    WriteFileText("in.par", c.table);
    RunResult run = Run("i=in.par o=out.par");
    // An empty screen text stands for success with status 0; every other case here ends with 100.
    EXPECT_EQ(run.status, *c.screen == 0 ? 0 : 100) << c.name;
    EXPECT_EQ(run.screen, c.screen) << c.name;
  }
}

TEST(TreeformTest, PlantedLinksAreReplacedNeverWrittenThrough) {
  ScratchDirectory dir;
  UseTestRules();
  WriteFileText("in.par", DosLines(Table({"1 KOhA mi", "2 BRIVLA klama", "3 text 1 2"})));
  const std::string kept = "a user's own file\r\n";
  // The two work files, the three dumps and the output: the names this run writes.
  const std::string names[] = {"vintemp.g$a",  "vintemp.g$b",  "vindebug.1$s",
                               "vindebug.2$b", "vindebug.3$s", "out.par"};
  // A victim each, or the names would all reach one file and be refused as the same.
  for (const std::string& name : names) {
    WriteFileText("victim-" + name, kept);
    // The first argument is the target and the second the link. The target is relative, so it is
    // resolved in the directory that holds the link.
    std::filesystem::create_symlink("victim-" + name, name);
  }
  RunResult run = Treeform("i=in.par o=out.par");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.screen, "");
  for (const std::string& name : names) {
    // Writing through a link would have changed the file behind it.
    EXPECT_EQ(ReadFileText("victim-" + name), kept) << name;
    // symlink_status looks at the name itself. Following the link instead would find the regular
    // file behind it and pass even if the link were still there.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(name))) << name;
  }
  EXPECT_EQ(ReadFileText("out.par"), "(mi klama)\r\n");
}

// The way a pipeline runs it: the table from a pipe, the parse to standard output (a pipe, or a
// file the caller opened), and no file written in the current directory.
TEST(TreeformTest, PipeToStandardOutputWritesNoFile) {
  ScratchDirectory dir;
  UseTestRules();
  // The program runs in a directory of its own, so the table and the screen file, which lie one
  // level up, do not show up in the listing below.
  std::filesystem::create_directory("work");
  WriteFileText("table", DosLines(kSentences));
  const std::string treeform = "cd work && cat ../table | '" + std::string(VIN_BIN_DIR) +
                               "/treeform' i=- o=/dev/stdout --no-dumps --in-memory";
  std::filesystem::copy_file("gramrule.txt", "work/gramrule.txt");
  // First a pipe, then a file opened by the shell. The shell returns the status of the last
  // command in the line, which is cat in the first round and treeform in the second.
  for (const char* screen : {" | cat > ../screen", " > ../screen"}) {
    int raw = std::system((treeform + screen).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << screen;
    EXPECT_EQ(ReadFileText("screen"),
              "({*klama-2* mi <[se klama] (fe *klama-1* {le zarci})>} <.i [\r\n"
              "*klama-1/cadzu-1* do ({klama *klama-2* <le zarci>} gi'e cadzu)]>)\r\n")
        << screen;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("work")) {
      names.push_back(entry.path().filename().string());
    }
    // The copied rule file must be all there is: no work file, no dump and no temporary output.
    EXPECT_EQ(names, std::vector<std::string>{"gramrule.txt"}) << screen;
    // An ordinary output takes the place of a link that has its name, as the test of planted links
    // shows. Here the program has to write through the link and leave it standing.
    EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout")) << screen;
  }
}

// Standard input that is a file under a name the run writes is refused as that name would be;
// a tree in memory has no node file or text store to overwrite.
TEST(TreeformTest, NameConflictsOfStandardInputAndOfTheTreeInMemory) {
  struct Case {
    const char* parameters;
    const char* input;  // standard input's file, "" for none
    const char* screen;
  };
  // With --in-memory the names vintemp.g$a and vintemp.g$b are ordinary ones, free for input or
  // output. The dump names stay reserved, since dumps are written in that mode too.
  const Case cases[] = {
      {"i=- o=out.par", "vintemp.g$a",
       "Standard input is the file \"vintemp.g$a\", which the node file replaces; copy it to "
       "another name\n"},
      {"i=- o=out.par --in-memory", "vintemp.g$a", ""},
      {"i=- o=./in.par --in-memory", "in.par",
       "Output file \"./in.par\" would overwrite the node table read from standard input; name "
       "another output with o=\n"},
      {"i=in.par o=vintemp.g$a", "",
       "Output file \"vintemp.g$a\" would overwrite \"vintemp.g$a\", a file treeform uses "
       "itself; name another output with o=\n"},
      {"i=in.par o=vintemp.g$b --in-memory", "", ""},
      {"i=vintemp.g$a o=out.par --in-memory", "", ""},
      {"i=in.par o=vindebug.1$s --in-memory", "",
       "Output file \"vindebug.1$s\" would overwrite \"vindebug.1$s\", a file treeform uses "
       "itself; name another output with o=\n"},
  };
  const std::string table = DosLines(Table({"1 KOhA mi", "2 BRIVLA klama", "3 text 1 2"}));
  for (const Case& c : cases) {
    ScratchDirectory dir;
    UseTestRules();
    // Both files get the same table, so every case has a valid input whichever name it uses.
    for (const char* name : {"in.par", "vintemp.g$a"}) WriteFileText(name, table);
    // Called directly and not through the fixture, because the cases choose standard input and
    // memory themselves.
    RunResult run = Treeform(c.parameters, c.input);
    EXPECT_EQ(run.screen, c.screen) << c.parameters;
    EXPECT_EQ(run.status, *c.screen == 0 ? 0 : 1) << c.parameters;
    // Where no file is given for standard input, in.par is the one checked.
    EXPECT_EQ(ReadFileText(*c.input == 0 ? "in.par" : c.input), table) << c.parameters;
    if (*c.screen == 0) {
      // Takes what follows "o=" up to the next blank, so "i=in.par o=vintemp.g$b --in-memory"
      // gives "vintemp.g$b". When no blank follows, the second substr keeps the whole rest.
      std::string output(
          std::string_view(c.parameters).substr(std::string_view(c.parameters).find("o=") + 2));
      output = output.substr(0, output.find(' '));
      EXPECT_EQ(ReadFileText(output), "(mi klama)\r\n") << c.parameters;
    }
  }
}

TEST(TreeformTest, HelpAndVersionRunNothing) {
  // The directory has neither rules nor a node table, so a status of 0 shows that neither option
  // needs them.
  ScratchDirectory dir;
  RunResult help = Treeform("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.screen,
            "Usage: treeform [i=NODE_TABLE|i=-] [o=OUTPUT] [--no-dumps] [--in-memory]\n"
            "Reads the node table (default testin.par, - for standard input) and the rule file\n"
            "gramrule.txt of the current directory and writes the bracketed parse with its place\n"
            "annotations (default testout.par), and the debug dumps vindebug.1$s, vindebug.2$b "
            "and\nvindebug.3$s unless --no-dumps. The tree is kept in the work files vintemp.g$a "
            "and\nvintemp.g$b, or in memory with --in-memory.\n");
  // The version is printed even with another parameter in front, which names a file that does not
  // exist here.
  RunResult version = Treeform("i=in.par --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.screen, "treeform (vindrer) 1.0\n");
  EXPECT_FALSE(FileExists("vintemp.g$a"));
}

}  // namespace
}  // namespace vin::treerules
