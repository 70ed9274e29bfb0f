// Starting a program directly, and the codes and lines of a start that fails.
#include "common/program_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "common/test_support.h"

namespace vin {
namespace {

using testing::WriteFile;

// Codes 0, 4 and 100 have no entry in the table; their empty text is what makes reportStartFailure
// write nothing.
TEST(StartFailure, LinesOfTheCodes) {
  struct Row {
    int code;
    const char* line;
  };
  const Row rows[] = {
      {2, "DosErr=2, File not found"},
      {3, "DosErr=3, Path not found"},
      {5, "DosErr=5, Access denied"},
      {6, "DosErr=6, Invalid handle"},
      {8, "DosErr=8, Not enough memory"},
      {10, "DosErr=10, Invalid environment"},
      {11, "DosErr=11, Invalid format"},
      {18, "DosErr=18, No more files"},
      {0, ""},
      {4, ""},
      {100, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(StartFailureText(row.code), row.line) << row.code;
}

// "prog" has no slash, so ENOENT becomes 2 and not 3. EIO has no case of its own and takes the
// default, 5.
TEST(StartFailure, EveryErrnoGetsACodeWithALine) {
  struct Row {
    int err;
    int code;
  };
  const Row rows[] = {{ENOENT, 2}, {ENOTDIR, 3},  {EACCES, 5}, {EPERM, 5},
                      {EISDIR, 5}, {EMFILE, 6},   {ENOMEM, 8}, {EAGAIN, 8},
                      {E2BIG, 10}, {ENOEXEC, 11}, {EIO, 5}};
  for (const Row& row : rows) {
    EXPECT_EQ(StartFailureCode(row.err, "prog"), row.code) << "errno " << row.err;
    EXPECT_FALSE(StartFailureText(StartFailureCode(row.err, "prog")).empty())
        << "errno " << row.err;
  }
}

TEST(RunProgram, FailedStartsGiveTheirCodes) {
  ScratchDir dir;
  WriteFile(dir.file("plain"), "not a program\n");
  // The literal is split after \x7f because a hex escape would take the following E as another
  // digit. The length 12 is that byte plus the 11 characters of "ELF garbage".
  WriteFile(dir.file("garbage"),
            std::string("\x7f"
                        "ELF garbage",
                        12),
            true);
  struct Row {
    const char* name;
    std::string path;
    int code;
  };
  const Row rows[] = {
      {"missing", dir.file("missing"), 2},
      {"empty path", "", 2},
      {"missing directory", dir.file("nodir/prog"), 3},
      {"file as directory", dir.file("plain/prog"), 3},
      {"not executable", dir.file("plain"), 5},
      {"a directory", dir.path(), 5},
      {"not a program format", dir.file("garbage"), 11},
  };
  for (const Row& row : rows) {
    StartRequest start;
    start.path = row.path;
    EXPECT_EQ(RunProgram(start).startFailure, row.code) << row.name;
  }
}

// The script prints each parameter in its own brackets, then cat copies standard input to standard
// output, so one output file shows both the parameters and the two redirections.
TEST(RunProgram, ParametersAndRedirectionsReachTheProgram) {
  ScratchDir dir;
  WriteFile(dir.file("prog"), "#!/bin/sh\nfor a; do printf '[%s]' \"$a\"; done\ncat\n", true);
  WriteFile(dir.file("in"), "from the file\n");
  // Both descriptors close on exec, so the program can reach the files only as its standard input
  // and output.
  int input = ::open((dir.file("in")).c_str(), O_RDONLY | O_CLOEXEC);
  int output = ::open((dir.file("out")).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  StartRequest start;
  start.path = dir.file("prog");
  // A shell in between would split, expand or choke on these; each must arrive as one unchanged
  // parameter.
  start.params = {"a b", "$HOME", ";", "'"};
  start.inputFd = input;
  start.outputFd = output;
  EXPECT_EQ(RunProgram(start).startFailure, 0);
  ::close(input);
  ::close(output);
  EXPECT_EQ(ReadFileText(dir.file("out")), "[a b][$HOME][;][']from the file\n");
}

// The last script kills its own shell with SIGTERM, 15, so there is no exit status and RunProgram
// builds 128 + 15 = 143.
TEST(RunProgram, ExitStatusOrSignalComesBack) {
  ScratchDir dir;
  struct Row {
    const char* script;
    int status;
  };
  const Row rows[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + SIGTERM}};
  for (const Row& row : rows) {
    WriteFile(dir.file("prog"), std::string("#!/bin/sh\n") + row.script + "\n", true);
    StartRequest start;
    start.path = dir.file("prog");
    ProgramEnd end = RunProgram(start);
    EXPECT_EQ(end.startFailure, 0) << row.script;
    EXPECT_EQ(end.status, row.status) << row.script;
  }
}

// The expected path is the "tests" directory beside VIN_BIN_DIR, so the test binary has to be
// built there.
TEST(OwnDirectory, IsTheTestsDirectory) {
  EXPECT_EQ(OwnDirectory(), (std::filesystem::path(VIN_BIN_DIR).parent_path() / "tests").string());
}

TEST(FindProgram, OwnDirectoryThenPath) {
  ScratchDir own, first, second, cwd;
  WriteFile(own.file("both"), "", true);
  WriteFile(own.file("plain.exe"), "", true);
  WriteFile(first.file("both"), "", true);
  WriteFile(first.file("onpath"), "", true);
  WriteFile(first.file("noexec"), "");
  WriteFile(second.file("noexec"), "", true);
  WriteFile(second.file("UPPER"), "", true);
  std::filesystem::create_directory(second.file("adir"));
  // The double colon makes an empty entry between the two directories, which the search must skip
  // and still go on to the second.
  const std::string path = first.path() + "::" + second.path();
  struct Row {
    const char* name;
    std::string found;
  };
  // Both spellings are tried in one directory before the next, so "both.exe" stops at "both" in
  // own. "noexec" passes over the first directory's copy, which may not be executed. ".exe" is not
  // longer than four characters and keeps its suffix, and "both.exe.exe" loses only one, leaving
  // "both.exe", which does not exist.
  const Row rows[] = {
      {"both.exe", own.file("both")},
      {"both", own.file("both")},
      {"plain.exe", own.file("plain.exe")},
      {"onpath.exe", first.file("onpath")},
      {"noexec", second.file("noexec")},
      {"UPPER.EXE", second.file("UPPER")},
      {"adir", ""},
      {"missing.exe", ""},
      {".exe", ""},
      {"", ""},
      {"both.exe.exe", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(findProgram(row.name, own.path(), path), row.found) << row.name;
  }
  // Relative PATH entries and the current directory by its full name are never searched.
  ScratchDir here;
  WriteFile(here.file("evil"), "", true);
  std::filesystem::create_directory(here.file("bin"));
  WriteFile(here.file("bin/evil"), "", true);
  // The current directory belongs to the whole process, so it is put back after the loop;
  // EXPECT_EQ does not leave the test on a failure, so that line is still reached.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(here.path());
  // The full path of here passes the leading-slash test and is dropped only by the SameFile
  // comparison with ".". In the last value "." is dropped and first is searched, but it holds no
  // "evil".
  for (const std::string& entries : {std::string("."), std::string("bin"), std::string("./bin"),
                                     here.path(), ".:" + first.path()}) {
    EXPECT_EQ(findProgram("evil", own.path(), entries), "") << entries;
  }
  std::filesystem::current_path(before);
  // A name with "/" is a path of its own; it is not searched for.
  EXPECT_EQ(findProgram(own.file("both.exe"), "", ""), own.file("both"));
  // The slash turns the search off, so the "both" in own does not answer for "sub/both".
  EXPECT_EQ(findProgram("sub/both", own.path(), path), "");
}

}  // namespace
}  // namespace vin
