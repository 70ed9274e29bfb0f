// The formatting loop on whole inputs: the worked example, the limits of a text line, the join
// of input lines, the end of the input, and input the analyser would never write.
#include "formatter/line_formatter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/scratch_dir.h"
#include "common/text_file.h"

namespace vin {
namespace {

class LineFormatterTest : public ::testing::Test {
 protected:
  // Runs formatParse on `input` (raw bytes) and returns the output file's bytes.
  std::string Format(const std::string& input, bool numbering) {
    scratch_.write("in.par", input);
    TextFile inFile;
    TextFile outFile;
    EXPECT_TRUE(inFile.openRead(scratch_.file("in.par")));
    EXPECT_TRUE(outFile.create(scratch_.file("out.fmt")));
    EXPECT_EQ(formatParse(inFile, outFile, numbering).end, FormatEnd::kDone);
    inFile.close();
    outFile.close();
    return scratch_.read("out.fmt");
  }

  ScratchDir scratch_;
};

std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(output.substr(start, end - start));
  }
  EXPECT_EQ(start, output.size()) << "output ends without CR LF";
  return lines;
}

// What every formatted parse with numbering holds, whatever the input: text lines of 1 to 72
// characters, each directly followed by its numbering line of the same length, and empty lines
// only between sentences.
void ExpectWellFormed(const std::string& output, const std::string& name) {
  std::vector<std::string> lines = Lines(output);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    ASSERT_LE(lines[i].size(), 72u) << name << ", line " << i + 1;
    ASSERT_LT(i + 1, lines.size()) << name << ": text line " << i + 1 << " has no numbering line";
    ASSERT_EQ(lines[i + 1].size(), lines[i].size()) << name << ", line " << i + 2;
    ++i;
  }
}

const char kExampleInput[] =
    "(*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} (*citka-2* lo\r\n"
    "plise) {ku'o vau}) .i (do {citka <le plise>})\r\n";

TEST_F(LineFormatterTest, WorkedExampleWithNumbering) {
  EXPECT_EQ(Format(kExampleInput, true),
            " (*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} \r\n"
            " 1             1      1   2           21 1        2           211 \r\n"
            "(*citka-2* lo plise) {ku'o vau})\r\n"
            "2                  2 1        11\r\n"
            "\r\n"
            "\r\n"
            ".i (do {citka <le plise>})\r\n"
            "   1   1      1        111\r\n");
}

TEST_F(LineFormatterTest, WorkedExampleWithoutNumbering) {
  EXPECT_EQ(Format(kExampleInput, false),
            " (*klama-1* mi {klama <le {barda zarci}> [fa'a le {cmalu dinju}]} \r\n"
            "(*citka-2* lo plise) {ku'o vau})\r\n"
            "\r\n"
            ".i (do {citka <le plise>})\r\n");
}

TEST_F(LineFormatterTest, JoinsAndBreaksAsTheAnalyserSpacedTheText) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"empty file", "", ""},
      {"one line", "mi klama\r\n", "mi klama\r\n"},
      {"LF line ends", "mi\nklama\n", "mi klama\r\n"},
      {"no line end at the end", "mi klama", "mi klama\r\n"},
      {"blank after a word", "mi\r\nklama\r\n", "mi klama\r\n"},
      {"no blank after an opening bracket", "({\r\nmi}\r\n)\r\n", "({mi})\r\n"},
      {"no blank before a closing bracket", "(mi\r\n)\r\n", "(mi)\r\n"},
      {"blank after a closing bracket", "(mi)\r\n(do)\r\n", "(mi) (do)\r\n"},
      {"leading blank kept", "mi\r\n klama\r\n", "mi klama\r\n"},
      {"blank runs squeezed", "mi   klama    le\r\n", "mi klama le\r\n"},
      {"empty line joins as a word", "(mi\r\n\r\nklama)\r\n", "(mi klama)\r\n"},
      {"empty line after an opening bracket", "(\r\n\r\nmi)\r\n", "(mi)\r\n"},
      {"only empty lines", "\r\n\r\n\r\n", ""},
      {"only blanks", "   \r\n  \r\n", ""},
      {"sentence break", "mi klama .i do citka\r\n", " mi klama\r\n\r\n.i do citka\r\n"},
      {"break found in a later cycle", "mi klama\r\n.i do\r\n", "mi klama\r\n\r\n.i do\r\n"},
      {"delimiter last in the input", "mi klama .i\r\n", "mi klama .i\r\n"},
      {"ni'o ni'o stays together", "do\r\nni'o ni'o mi\r\n", "do\r\n\r\nni'o ni'o mi\r\n"},
      {"ni'o then .i", "do\r\nni'o .i mi\r\n", "do\r\n\r\nni'o\r\n\r\n.i mi\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.input, false), c.output) << c.name;
}

TEST_F(LineFormatterTest, SeventySecondCharacterStaysSeventyThirdBreaks) {
  // After the first line "a" the work line reads "a " followed by the second line.
  std::string words = std::string(49, 'b') + " ";
  std::string fits = "a\r\n" + words + std::string(20, 'c') + "\r\n";
  std::string over = "a\r\n" + words + std::string(21, 'c') + "\r\n";
  EXPECT_EQ(Format(fits, false), "a " + words + std::string(20, 'c') + "\r\n");
  EXPECT_EQ(Format(over, false), "a " + words + "\r\n" + std::string(21, 'c') + "\r\n");
}

TEST_F(LineFormatterTest, SentenceBreakAtSeventyThreeIsWidthBrokenFirst) {
  // The text before ".i" is 72 characters in one case and 73 in the other.
  std::string head = "a\r\n" + std::string(49, 'b') + " ";
  std::string at72 = head + std::string(20, 'c') + " .i do\r\n";
  std::string at73 = head + std::string(21, 'c') + " .i do\r\n";
  EXPECT_EQ(Format(at72, false),
            "a " + std::string(49, 'b') + " " + std::string(20, 'c') + "\r\n\r\n.i do\r\n");
  EXPECT_EQ(Format(at73, false),
            "a " + std::string(49, 'b') + " \r\n" + std::string(21, 'c') + "\r\n\r\n.i do\r\n");
}

TEST_F(LineFormatterTest, WidthBreakInsideAWordWhenNoBlankOrBracketIsInReach) {
  std::string word(100, 'x');
  EXPECT_EQ(Format("a\r\n" + word + "\r\n", false),
            "a " + std::string(70, 'x') + "\r\n" + std::string(30, 'x') + "\r\n");
}

TEST_F(LineFormatterTest, LongRestAtTheEndIsStillBrokenToWidth) {
  // One input line of 240 characters: the loop ends after one width break, the rest is broken
  // on until it fits.
  std::string line;
  while (line.size() < 240) line += "klama ";
  line.resize(240);
  std::string output = Format(line + "\r\n", true);
  ExpectWellFormed(output, "long rest");
  std::string joined;
  for (const std::string& l : Lines(output)) {
    if (l.find_first_not_of(' ') != std::string::npos && l.find('k') != std::string::npos) {
      joined += l;
    }
  }
  EXPECT_EQ(joined, " " + line);
}

TEST_F(LineFormatterTest, BlankLeftAloneByACutIsKeptUntilTheNextTrim) {
  // No blank in positions 52 to 72 and a bracket at 72: the cut leaves the lone final blank.
  std::string head = "a\r\n" + std::string(69, 'x') + "( \r\n";
  std::string text = "a " + std::string(69, 'x') + "(";
  EXPECT_EQ(Format(head + "b\r\n", false), text + "\r\nb\r\n");
  // A break before that trim keeps the blank at the front of the next text line.
  EXPECT_EQ(Format(head + "b .i do\r\n", false), text + "\r\n b\r\n\r\n.i do\r\n");
  // A lone blank left at the end of the input is not written.
  std::string word(71, 'a');
  EXPECT_EQ(Format(word + " \r\n", false), " " + word + "\r\n");
}

TEST_F(LineFormatterTest, OnlyBracketsAreNumbered) {
  std::string input;
  for (int i = 0; i < 40; ++i) input += std::string(300, i % 2 ? ')' : '(') + "\r\n";
  std::string output = Format(input, true);
  ExpectWellFormed(output, "only brackets");
  EXPECT_FALSE(output.empty());
}

TEST_F(LineFormatterTest, NulAndHighBytesAreWordCharacters) {
  using namespace std::string_literals;
  EXPECT_EQ(Format("mi\0klama .i do\xe9\r\n"s, true),
            " mi\0klama\r\n         \r\n\r\n\r\n.i do\xe9\r\n      \r\n"s);
}

TEST_F(LineFormatterTest, BinaryBytesGiveWellFormedOutput) {
  std::mt19937 random(7);
  std::string input;
  for (int i = 0; i < 20000; ++i) input += static_cast<char>(random() % 256);
  ExpectWellFormed(Format(input, true), "random bytes");
  // Every byte value, in every position of a line.
  std::string all;
  for (int shift = 0; shift < 256; shift += 17) {
    for (int c = 0; c < 256; ++c) all += static_cast<char>((c + shift) % 256);
  }
  ExpectWellFormed(Format(all, true), "every byte");
}

TEST_F(LineFormatterTest, LinesOfMegabytesAreCutAt250) {
  std::string huge;
  while (huge.size() < 3'000'000) huge += "(mi klama) .i ";
  std::string rest = "\r\n{do citka} .i mi\r\n";
  std::string cut = huge.substr(0, 250);
  EXPECT_EQ(Format(huge + rest, true), Format(cut + rest, true));
  ExpectWellFormed(Format(huge + rest, true), "huge line");
}

TEST_F(LineFormatterTest, EndOfFileCharacterEndsTheInput) {
  EXPECT_EQ(Format("mi klama\r\n\x1a.i do\r\n", false), "mi klama\r\n");
}

// A failed write stops the formatting and is handed back, code and all, instead of ending the
// program.
TEST(LineFormatterFailure, FailedWriteIsReturnedWithItsCode) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  ScratchDir scratch;
  std::string text;
  while (text.size() < (1 << 18)) text += "(mi klama le zarci) .i\r\n";
  scratch.write("in.par", text);
  TextFile in;
  TextFile out;
  ASSERT_TRUE(in.openRead(scratch.file("in.par")));
  ASSERT_TRUE(out.create("/dev/full"));
  EXPECT_EQ(formatParse(in, out, true).end, FormatEnd::kFileError);
  EXPECT_EQ(IOResult(), kDiskFull);
  in.close();
  out.close();
  IOResult();
}

}  // namespace
}  // namespace vin
