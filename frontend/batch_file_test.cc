// The parameter texts of the pipeline and the batch file as it lands on disk, byte for byte.
#include "frontend/batch_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "frontend/commands.h"
#include "frontend/options.h"

namespace vin {
namespace {

// Command-line parameters are turned into options by readOptions, and from there the tests follow
// them at two depths. The BatchFile tests carry them through buildCommands, batchLines and
// writeBatchFile and compare the bytes read back from disk, so line order and CR LF ends count
// too. The BuildCommands tests stop at the parameter texts, where the choice of letters for lexon3
// is easier to tabulate.
Options Read(const std::vector<std::string>& params) {
  Options options;
  readOptions(params, options, [] {});
  return options;
}

// Writes the batch file for these parameters in a scratch directory and returns its bytes.
std::string BatchFileFor(const std::vector<std::string>& params) {
  ScratchDir dir;
  std::string saved = std::filesystem::current_path();
  // writeBatchFile uses a bare file name, so the working directory decides where it lands. That
  // directory belongs to the whole process and must be set back before the next test.
  EXPECT_EQ(::chdir(dir.path().c_str()), 0);
  Options options = Read(params);
  writeBatchFile(batchLines(options, buildCommands(options)));
  std::string bytes = ReadFileText(kBatchFileName);
  EXPECT_EQ(::chdir(saved.c_str()), 0);
  return bytes;
}

TEST(BatchFile, NoParameters) {
  EXPECT_EQ(BatchFileFor({}),
            "@parser.exe -f -t <vintemp.g$0 >vintemp.g$1\r\n"
            "@treeform.exe i=vintemp.g$1 o=vintemp.g$2\r\n"
            "@brakit.exe vintemp.g$2 vintemp.g$3 -n\r\n"
            "\r\n"
            "@type vintemp.g$3\r\n"
            "\r\n"
            "@lexon3.exe i=vintemp.g$3 -\r\n"
            "@del vin*.?$?\r\n");
}

// With an input file named, lexon3 writes straight to its output and no appending line follows.
// "-f1" also brings in -p and the numbering lines, which is why brakit gets no -n here.
TEST(BatchFile, InputFileAndFormatOne) {
  EXPECT_EQ(BatchFileFor({"i=text.txt", "-f1"}),
            "@parser.exe -f -t <text.txt >vintemp.g$1\r\n"
            "@treeform.exe i=vintemp.g$1 o=vintemp.g$2\r\n"
            "@brakit.exe vintemp.g$2 vintemp.g$3\r\n"
            "\r\n"
            "@type vintemp.g$3\r\n"
            "\r\n"
            "@lexon3.exe i=vintemp.g$3 o=vindrer3.out - -p -f1\r\n"
            "@del vin*.?$?\r\n");
}

// The ">>" line must come before the deletion: vintemp.g$4 matches the deleted pattern, and the
// sentence's translation would be lost the other way round.
TEST(BatchFile, OutputAtThePromptIsAddedTo) {
  EXPECT_EQ(BatchFileFor({"o=all.out"}),
            "@parser.exe -f -t <vintemp.g$0 >vintemp.g$1\r\n"
            "@treeform.exe i=vintemp.g$1 o=vintemp.g$2\r\n"
            "@brakit.exe vintemp.g$2 vintemp.g$3 -n\r\n"
            "\r\n"
            "@type vintemp.g$3\r\n"
            "\r\n"
            "@lexon3.exe i=vintemp.g$3 o=vintemp.g$4 -\r\n"
            "@type vintemp.g$4 >>all.out\r\n"
            "@del vin*.?$?\r\n");
}

TEST(BatchFile, KeptWorkFilesLeaveOutTheDeletion) {
  std::string bytes = BatchFileFor({"*"});
  std::vector<std::string> lines;
  // Only text ended by CR LF counts as a line; the two empty lines are kept as empty strings.
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // Three programs, an empty line, the type line, another empty line and lexon3 make seven;
  // stopping here keeps lines[6] in range.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], "@lexon3.exe i=vintemp.g$3 -");
}

TEST(BuildCommands, LettersForLexon) {
  struct Row {
    std::vector<std::string> params;
    const char* lexonArgs;
  };
  // The letters come out in the fixed order p, e, b, d, however they were typed, and -f is left
  // out while the format is '2'.
  const Row rows[] = {
      {{"-bep"}, "i=vintemp.g$3 - -p -e -b"},
      {{"-Dbep"}, "i=vintemp.g$3 - -p -e -b -d"},
      {{"text.txt", "-f3", "o=x.out"}, "i=vintemp.g$3 o=x.out - -f3"},
      // At the prompt each sentence's translation goes to a work file first (see below).
      {{"-f3", "o=x.out"}, "i=vintemp.g$3 o=vintemp.g$4 - -f3"},
      {{"-n"}, "i=vintemp.g$3 - -p -f1"},
      {{"-fz"}, "i=vintemp.g$3 - -fz"},
  };
  for (const Row& row : rows) {
    Options options = Read(row.params);
    EXPECT_EQ(buildCommands(options).lexonArgs.view(), row.lexonArgs) << row.params[0];
  }
}

TEST(BuildCommands, LongestNamesStayWithinTheTexts) {
  // The longest names the options can give still fit the 80 characters of a parameter text.
  Options options = Read({std::string(30, 'a'), "o=" + std::string(28, 'b'), "-peb", "-f9"});
  PipelineCommands commands = buildCommands(options);
  EXPECT_EQ(commands.parserArgs.view(), "-f -t <" + std::string(30, 'a') + " >vintemp.g$1");
  EXPECT_EQ(commands.lexonArgs.view(),
            "i=vintemp.g$3 o=" + std::string(28, 'b') + " - -p -e -b -f9");
  // The text comes to 59 characters: 13 for the input, 31 for the output name, 2 for " -", 9 for
  // the three letters and 4 for " -f9".
  EXPECT_LT(commands.lexonArgs.size(), kParameterTextCapacity);
}

}  // namespace
}  // namespace vin
