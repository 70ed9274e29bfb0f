// The program as the pipeline runs it: `parser -f -t < text > table`, with its messages on
// standard error and its exit status, run for real on small files in a temporary directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/scratch_dir.h"

namespace vin::parser {

namespace {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// `output` is where standard output goes, relative to the scratch directory.
ProgramRun runParser(const std::string& args, const std::string& input,
                     const std::string& output = "out.txt") {
  vin::ScratchDir scratch;
  std::filesystem::path dir = scratch.path();
  scratch.write("in.txt", input);
  std::string cmd = "cd '" + dir.string() + "' && '" + std::string(VIN_BIN_DIR) + "/parser' " +
                    args + " < in.txt > " + output + " 2> err.txt";
  int raw = std::system(cmd.c_str());
  ProgramRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read("out.txt"),
               scratch.read("err.txt")};
  return r;
}

TEST(ProgramTest, PipelineFormWritesTheNodeTable) {
  ProgramRun r = runParser("-f -t", "mi klama\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1\tKOhA\tmi\r\n2\tsumti\t1\r\n3\tterm\t2\r\n4\tterms\t3\r\n5\tBRIVLA\tklama\r\n"
            "6\ttanru-unit\t5\r\n7\tselbri\t6\r\n8\tVAU\tVAU\r\n9\ttail-terms\t8\r\n"
            "10\tbridi-tail-3\t7\t9\r\n11\tbridi-tail\t10\r\n12\tsentence\t4\t11\r\n"
            "13\tparagraph\t12\r\n14\ttext\t13\r\n");
  // The options may be given together, in either order.
  EXPECT_EQ(runParser("-tf", "mi klama\r\n").out, r.out);
}

TEST(ProgramTest, BracketedTreeWithoutTable) {
  ProgramRun r = runParser("", "mi klama");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit("
            "klama))))))\n");
}

TEST(ProgramTest, FailureIsReportedAndTheTableStillCoversTheText) {
  ProgramRun r = runParser("-f -t", "le cu\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "line 1, column 4, word \"cu\": expected a predicate or a sumti\n");
  EXPECT_EQ(r.out,
            "1\tLE\tle\r\n2\tCU\tcu\r\n3\tunparsed\t1\t2\r\n4\tparagraph\t3\r\n"
            "5\ttext\t4\r\n");
}

TEST(ProgramTest, UnknownOptionIsAUsageError) {
  ProgramRun r = runParser("-x", "mi");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "usage: parser [-f] [-t] [-l] < text\n");
  EXPECT_EQ(r.out, "");
}

// -l: each line is a text of its own, its output after a header with its number and status,
// exactly what a run on that line alone writes; messages name the line of the input. An empty
// line is an empty text; a last line without its line end still counts.
TEST(ProgramTest, EachLineIsATextOfItsOwn) {
  const std::string one = runParser("-f -t", "mi klama\n").out;
  const std::string bad = runParser("-f -t", "le cu\n").out;
  const std::string empty = runParser("-f -t", "").out;
  ProgramRun r = runParser("-l -f -t", "mi klama\nle cu\n\nmi klama");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "#line\t1\tok\r\n" + one + "#line\t2\tfailed\r\n" + bad + "#line\t3\tok\r\n" +
                       empty + "#line\t4\tok\r\n" + one);
  EXPECT_EQ(r.err, "line 2, column 4, word \"cu\": expected a predicate or a sumti\n");
  // A quotation left open on one line does not reach into the next.
  ProgramRun tree = runParser("-l", "lu mi\nli'u\r\n");
  EXPECT_EQ(tree.status, 1);
  EXPECT_EQ(tree.out, "#line\t1\tok\n" + runParser("", "lu mi").out + "#line\t2\tfailed\n" +
                          runParser("", "li'u").out);
  EXPECT_EQ(tree.err, "line 2, column 1, word \"li'u\": expected a predicate or a sumti\n");
  EXPECT_EQ(runParser("-l", "mi\n").status, 0);
}

TEST(ProgramTest, HelpAndVersion) {
  ProgramRun version = runParser("--version", "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "parser (vindrer) 1.0\n");
  ProgramRun help = runParser("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: parser [-f] [-t] [-l] < text\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("-l"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

// A directory as standard input would read as an empty text, which the pipeline would take for
// the user's: it is refused with one line and nothing is written.
TEST(ProgramTest, ADirectoryAsInputIsRefused) {
  vin::ScratchDir scratch;
  std::string dir = scratch.path();
  for (std::string args : {"-f -t", "-l"}) {
    std::string cmd = "cd '" + dir + "' && '" + std::string(VIN_BIN_DIR) + "/parser' " + args +
                      " < . > out.txt 2> err.txt";
    int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << args;
    EXPECT_EQ(scratch.read("err.txt"), "parser: standard input is a directory, not a text\n");
    EXPECT_EQ(scratch.read("out.txt"), "");
  }
}

// A cut node table would send the pipeline on with half a text: a failed write is one line on
// standard error and the file error's code as the status, in both output forms, also when the
// text itself fails.
TEST(ProgramTest, AFailedWriteIsReported) {
  for (std::string args : {"-f -t", "", "-t", "-l -t"}) {
    for (std::string text : {"mi klama\n", "le cu\n"}) {
      ProgramRun r = runParser(args, text, "/dev/full");
      EXPECT_EQ(r.status, 101) << args << " " << text;
      std::string failure =
          "parser: the output could not be written: File error 101. Disk write error - disk "
          "full\n";
      std::string expected =
          text == "le cu\n" ? "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"
                            : "";
      EXPECT_EQ(r.err, expected + failure) << args << " " << text;
    }
  }
}

}  // namespace

}  // namespace vin::parser
