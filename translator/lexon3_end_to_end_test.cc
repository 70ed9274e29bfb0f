// lexon3 as the pipeline runs it: the built program in a scratch directory holding fixture
// dictionaries made by the compiler, a formatted parse in, a translation file out, compared
// byte for byte; and the failures a user sees at start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "translator/lexon3_fixture.h"

namespace vin {
namespace {

struct RunResult {
  int status = -1;
  std::string console;
};

class Lexon3EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(WriteFixtureDictionaries(dir_.path(), message)) << message;
  }

  // `shell` runs before the program, in the same shell (a file-size limit, say).
  RunResult Run(const std::string& parameters, const std::string& stdinFile = "",
                const std::string& shell = "true") {
    std::string command = "cd '" + dir_.path() + "' && " + shell + " && '" +
                          std::string(VIN_BIN_DIR) + "/lexon3' " + parameters;
    if (!stdinFile.empty()) command += " < " + stdinFile;
    command += " > console.txt 2>&1";
    int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.console = ReadFileText(dir_.file("console.txt"));
    return result;
  }
  bool Exists(std::string_view name) { return std::filesystem::exists(dir_.file(name)); }

  ScratchDir dir_;
};

std::string Line(std::string_view text) {
  std::string line(text);
  line.resize(78, ' ');
  return line + "\r\n";
}

std::string Block(const std::vector<std::string_view>& rows) {
  std::string block;
  for (std::string_view row : rows) block += Line(row);
  return block + Line("");
}

// Two sentences as the line formatter writes them, with numbering lines (format 1) and without.
constexpr std::string_view kNumberedParse =
    "(*klama-1* mi {klama <le zarci>})\r\n"
    "1             1      1        111\r\n"
    "\r\n"
    "\r\n"
    ".i (*citka-1* do {citka <lo plise>})\r\n"
    "   1             1      1        111\r\n";
constexpr std::string_view kPlainParse =
    "(*klama-1* mi {klama <le zarci>})\r\n"
    "\r\n"
    ".i (*citka-1* do {citka <lo plise>})\r\n";

TEST_F(Lexon3EndToEndTest, TranslatesInEachFormat) {
  struct {
    const char* name;
    std::string_view parse;
    const char* parameters;
    std::string expected;
  } const cases[] = {
      // The translation row passes 72 at "plise": the block is cut before the run of opening
      // brackets at column 66, which goes on to the next block.
      {"format 1 with punctuation", kNumberedParse, "-f1 -p",
       Block({" 1               1      1          111    1               1",
              " (          mi   {klama <le  zarci >}).i  (          do   {citka",
              "  Goer      I     go     the market    so  Eater     you   eat",
              "  *klama-1* KOhA  GISMU  LE  GISMU     I   *citka-1* KOhA  GISMU"}) +
           Block({"1        111", "<lo plise>})", " a  apple", " LE GISMU"})},
      {"format 2", kPlainParse, "-f2",
       Block({"          mi   klama le  zarci  i            do   citka lo plise",
              "Goer      I    go    the market so Eater     you  eat   a  apple",
              "*klama-1* KOhA GISMU LE  GISMU  I  *citka-1* KOhA GISMU LE GISMU"})},
      {"format 3", kPlainParse, "-f3",
       Block({"Goer      I    go    the market so Eater     you  eat   a  apple",
              "*klama-1* KOhA GISMU LE  GISMU  I  *citka-1* KOhA GISMU LE GISMU"})},
      {"format 3 with sentence breaks", kPlainParse, "-f3 -b",
       Block({"Goer      I    go    the market", "*klama-1* KOhA GISMU LE  GISMU"}) +
           Block({"so Eater     you  eat   a  apple", "I  *citka-1* KOhA GISMU LE GISMU"})},
  };
  for (const auto& c : cases) {
    WriteFileText(dir_.file("vintemp.g$3"), c.parse);
    std::filesystem::remove(dir_.file("vindrer3.out"));
    RunResult run = Run(std::string("'i=vintemp.g$3' o=vindrer3.out - ") + c.parameters);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.console, "") << c.name;
    EXPECT_EQ(ReadFileText(dir_.file("vindrer3.out")), c.expected) << c.name;
  }
}

TEST_F(Lexon3EndToEndTest, WithoutNamesReadsStandardInputAndWritesStandardOutput) {
  WriteFileText(dir_.file("parse.txt"), "(mi klama)\r\n");
  RunResult run = Run("-f3", "parse.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, Block({"I    go", "KOhA GISMU"}));
}

TEST_F(Lexon3EndToEndTest, AnIgnoredParameterIsNamedOnStandardError) {
  WriteFileText(dir_.file("parse.txt"), "(mi klama)\r\n");
  RunResult run = Run("-zz -f3 i=parse.txt");
  EXPECT_EQ(run.status, 0);
  // The warning comes first, on standard error; the translation follows as ever.
  EXPECT_EQ(run.console,
            "lexon3: parameter \"-zz\" is none of i=, o=, r=, -p, -e, -b, -d, -f; it is ignored\n" +
                Block({"I    go", "KOhA GISMU"}));
}

TEST_F(Lexon3EndToEndTest, QuotationIsShownAsWrittenUpToItsDelimiter) {
  // The separator inside the quotation neither is looked up nor capitalises; the word in
  // capitals is quoted text, not an elided terminator; the word after the delimiter is looked
  // up again, and the elided terminator after it is hidden.
  WriteFileText(dir_.file("parse.txt"), "(mi zoi gy NASA i gy klama KU)\r\n");
  RunResult run = Run("i=parse.txt -f2");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, Block({"mi   zoi   gy     NASA   i      gy     klama",
                                "I    quote gy     NASA   i      gy     go",
                                "KOhA ZOI   QUOTED QUOTED QUOTED QUOTED GISMU"}));
}

// A quoted text may hold a control character: on the screen it is shown in caret form and
// cannot act on the terminal; a translation file keeps the bytes as the parse has them.
TEST_F(Lexon3EndToEndTest, ControlCharactersAreShownOnTheScreenAndKeptInAFile) {
  WriteFileText(dir_.file("parse.txt"), "(zoi gy \x1b\x07 gy)\r\n");
  RunResult screen = Run("i=parse.txt -f2");
  EXPECT_EQ(screen.status, 0);
  EXPECT_EQ(screen.console.find('\x1b'), std::string::npos) << screen.console;
  EXPECT_NE(screen.console.find("^[^G"), std::string::npos) << screen.console;
  RunResult file = Run("i=parse.txt o=out.txt -f2");
  EXPECT_EQ(file.status, 0);
  EXPECT_NE(ReadFileText(dir_.file("out.txt")).find("\x1b\x07"), std::string::npos);
}

TEST_F(Lexon3EndToEndTest, EmptyInputGivesAnEmptyFile) {
  WriteFileText(dir_.file("empty.txt"), "");
  RunResult run = Run("i=empty.txt o=out.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Exists("out.txt"));
  EXPECT_EQ(ReadFileText(dir_.file("out.txt")), "");
}

TEST_F(Lexon3EndToEndTest, StarInputEndsAtOnce) {
  RunResult run = Run("i=* o=out.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, "");
  EXPECT_FALSE(Exists("out.txt"));
}

TEST_F(Lexon3EndToEndTest, MissingDictionaryStopsBeforeTheInputIsOpened) {
  for (const char* name :
       {"VINCMAVO.DAT", "VINGISMU.NDX", "MAHOGRI.DAT", "VINRAFSI.NDX", "SEBRIVLA.TXT"}) {
    ScratchDir dir;
    std::string message;
    ASSERT_TRUE(WriteFixtureDictionaries(dir.path(), message)) << message;
    std::filesystem::remove(dir.file(name));
    // The input does not exist either: the dictionary's report is the one that shows.
    std::string command = "cd '" + dir.path() + "' && '" + std::string(VIN_BIN_DIR) +
                          "/lexon3' i=missing.txt o=out.txt > console.txt 2>&1";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << name;
    EXPECT_EQ(WEXITSTATUS(raw), 2) << name;
    EXPECT_EQ(ReadFileText(dir.file("console.txt")), "\nFile error 2. File not found\n\n") << name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))) << name;
  }
}

TEST_F(Lexon3EndToEndTest, MissingPlaceTableEndsWithStatus103) {
  std::filesystem::remove(dir_.file("PREP.TXT"));
  WriteFileText(dir_.file("parse.txt"), "(mi klama)\r\n");
  RunResult run = Run("i=parse.txt o=out.txt");
  EXPECT_EQ(run.status, 103);
  EXPECT_EQ(run.console, "Runtime error 103\n");
  EXPECT_FALSE(Exists("out.txt"));
}

// A data file cut short in place while the run holds it mapped (an install copying over it):
// the run ends as a read past the file's end, and no output it was writing is left. The parse
// comes through a FIFO, which the program opens only after its data files are mapped, so the
// place table is cut between the two.
TEST_F(Lexon3EndToEndTest, ADataFileCutShortDuringTheRunEndsItWithAReport) {
  WriteFileText(dir_.file("out.txt"), "previous");
  std::string script = "cd '" + dir_.path() + "' && mkfifo parse.fifo || exit 1; { '" +
                       std::string(VIN_BIN_DIR) +
                       "/lexon3' i=parse.fifo o=out.txt r=records.txt >console.txt 2>&1; "
                       "echo $? >status.txt; } & exec 3>parse.fifo && : >PREP.TXT && "
                       "printf '(*klama-1* mi {klama <le zarci>})\r\n' >&3 && exec 3>&- && wait";
  ASSERT_EQ(std::system(script.c_str()), 0) << script;
  EXPECT_EQ(ReadFileText(dir_.file("status.txt")), "100\n");
  EXPECT_EQ(ReadFileText(dir_.file("console.txt")), "Runtime error 100\n");
  EXPECT_EQ(ReadFileText(dir_.file("out.txt")), "previous");
  EXPECT_FALSE(Exists("records.txt"));
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".out.txt.") || name.starts_with(".records.txt.")) << name;
  }
}

TEST_F(Lexon3EndToEndTest, MissingInputIsReportedBeforeTheOutputIsCreated) {
  RunResult run = Run("i=missing.txt o=out.txt");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.console, "\nFile error 2. File not found\n\n");
  EXPECT_FALSE(Exists("out.txt"));
}

TEST_F(Lexon3EndToEndTest, OutputNamingTheInputIsRefused) {
  WriteFileText(dir_.file("parse.txt"), "(mi klama)\r\n");
  for (const char* output : {"parse.txt", "./parse.txt"}) {
    RunResult run = Run(std::string("i=parse.txt o=") + output);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_EQ(run.console,
              "\nOutput file " + std::string(output) + " is the input file; nothing translated\n\n")
        << output;
    EXPECT_EQ(ReadFileText(dir_.file("parse.txt")), "(mi klama)\r\n") << output;
  }
}

TEST_F(Lexon3EndToEndTest, BadInputEndsNormally) {
  std::string binary;
  for (int i = 0; i < 2000; ++i) binary += static_cast<char>((i * 37) % 256);
  struct {
    const char* name;
    std::string parse;
    const char* parameters;
  } const cases[] = {
      {"binary bytes", binary, "-f2 -p"},
      {"binary bytes, format 1", binary, "-f1"},
      {"very long lines", std::string(100000, 'a') + "\r\n" + std::string(5000, '(') + "\r\n",
       "-f2"},
      {"lone numbering lines", "1  1\r\n2 2\r\n\r\n3\r\n", "-f1 -p"},
      {"unclosed quotation", "(zoi gy mi klama", "-f2"},
      {"only brackets", std::string(3000, ')') + "\r\n" + std::string(3000, '('), "-f1 -p"},
  };
  for (const auto& c : cases) {
    WriteFileText(dir_.file("bad.txt"), c.parse);
    RunResult run = Run(std::string("i=bad.txt o=out.txt ") + c.parameters);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.console, "") << c.name;
    std::string out = ReadFileText(dir_.file("out.txt"));
    EXPECT_EQ(out.size() % 80, 0u) << c.name << ": every line is 78 characters and CR LF";
  }
}

// The translation replaces the previous one only when it is complete: a run that fails on the
// way (here a full disk, made by a file-size limit) leaves the previous translation whole.
TEST_F(Lexon3EndToEndTest, AFailedRunLeavesThePreviousTranslation) {
  std::string parse;
  for (int i = 0; i < 2000; ++i) parse += "(mi {klama <le zarci>}) .i\r\n";
  WriteFileText(dir_.file("parse.txt"), parse);
  WriteFileText(dir_.file("out.txt"), "the previous translation\r\n");
  RunResult run = Run("i=parse.txt o=out.txt", "", "ulimit -f 64 && trap '' XFSZ");
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.console, "Runtime error 101\n");
  EXPECT_EQ(ReadFileText(dir_.file("out.txt")), "the previous translation\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("out.txt."), std::string::npos)
        << entry.path() << " left behind";
  }
}

TEST_F(Lexon3EndToEndTest, ADirectoryAsInputIsRefusedInOneLine) {
  std::filesystem::create_directory(dir_.file("sub"));
  RunResult run = Run("i=sub o=out.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console,
            "\nInput file sub is a directory, not a formatted parse; nothing translated\n\n");
  EXPECT_FALSE(Exists("out.txt"));
}

TEST_F(Lexon3EndToEndTest, HelpAndVersionAnswerInsteadOfARun) {
  struct {
    const char* parameters;
    std::string console;
  } const cases[] = {
      {"--help", ""},
      {"i=parse.txt --version", "lexon3 (vindrer) 3.0\n"},
  };
  for (const auto& c : cases) {
    RunResult run = Run(c.parameters);
    EXPECT_EQ(run.status, 0) << c.parameters;
    if (c.console.empty()) {
      EXPECT_TRUE(run.console.starts_with("usage: lexon3 [i=PARSE] [o=TRANSLATION]"))
          << run.console;
    } else {
      EXPECT_EQ(run.console, c.console) << c.parameters;
    }
    EXPECT_FALSE(Exists("out.txt"));
  }
}

}  // namespace
}  // namespace vin
