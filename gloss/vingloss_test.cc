// vingloss end to end: the real program and pipeline, started from directories other than the
// run directory, on small texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "common/scratch_dir.h"

extern char** environ;

namespace vin::gloss {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kVingloss = std::string(VIN_BIN_DIR) + "/vingloss";

struct Result {
  int status = -1;
  std::string out, err;
};

struct Call {
  std::vector<std::string> argv = {};  // after the program's path
  std::string input = {};
  std::string directory = "/";
  std::vector<std::string> env = {};  // NAME=VALUE added to ours
  std::string program = kVingloss;
};

std::vector<std::string> environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra) {
      if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
    }
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

pid_t start(const Call& call, const ScratchDir& io, const std::string& tag) {
  io.write(tag + ".in", call.input);
  std::vector<std::string> args = {call.program};
  args.insert(args.end(), call.argv.begin(), call.argv.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = environment(call.env);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, io.file(tag + ".in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, io.file(tag + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, io.file(tag + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, call.directory.c_str());
  pid_t pid = -1;
  int err = posix_spawn(&pid, call.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

Result finish(pid_t pid, const ScratchDir& io, const std::string& tag) {
  Result r;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    r.status = WEXITSTATUS(status);
  }
  r.out = io.read(tag + ".out");
  r.err = io.read(tag + ".err");
  return r;
}

Result run(const Call& call) {
  ScratchDir io;
  return finish(start(call, io, "run"), io, "run");
}

constexpr char kMarket[] =
    "(*klama-1* mi {klama <*klama-2* [le zarci KU] VAU>})\n"
    "\n"
    "          mi   klama             le            zarci\n"
    "Goer      me   come  destination the described market\n"
    "*klama-1* KOhA GISMU *klama-2*   LE            GISMU\n"
    "\n";

TEST(Vingloss, StdinFileAndOutputFileFromAnyDirectory) {
  ScratchDir dir;
  dir.write("market.txt", "\xEF\xBB\xBFmi klama le zarci\n");
  Result fromStdin = run({.input = "mi klama le zarci\n"});
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, kMarket);
  EXPECT_EQ(fromStdin.err, "");

  Result fromFile = run({.argv = {"market.txt"}, .directory = dir.path()});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, kMarket);

  Result toFile = run({.argv = {"-o", dir.file("out.txt"), dir.file("market.txt")}});
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(dir.read("out.txt"), kMarket);

  Result two = run({.argv = {"market.txt", "-"}, .input = "mi klama\n", .directory = dir.path()});
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_TRUE(
      two.out.starts_with(std::string("==> market.txt <==\n") + kMarket + "==> <stdin> <==\n"))
      << two.out;
}

TEST(Vingloss, ParseErrorsAreLocatedAndTheFailedSentenceMarked) {
  ScratchDir dir;
  dir.write("bad.txt", "mi klama\n.i le cu\n");
  Result r = run({.argv = {dir.file("bad.txt")}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, dir.file("bad.txt") + ":2:7: word \"cu\": expected a predicate or a sumti\n");
  EXPECT_TRUE(
      r.out.starts_with("({*klama-1* mi <klama VAU>}\n\n"
                        "!! not parsed, so glossed word by word without its grammar: i le cu\n"
                        "i [le cu])\n\n"))
      << r.out;
  // Every word is still translated.
  EXPECT_NE(r.out.find("selbri separator"), std::string::npos) << r.out;

  Result fromStdin = run({.input = "le cu"});
  // A control character of the text is shown, never sent to the terminal as it is.
  Result control = run({.input = "zoi gy \x1b[2J gy cu cmene"});
  EXPECT_EQ(control.out.find('\x1b'), std::string::npos);
  EXPECT_NE(control.out.find("\\x1b[2J"), std::string::npos) << control.out;
  EXPECT_EQ(run({.input = ""}).out, "");
  EXPECT_EQ(fromStdin.err, "<stdin>:1:4: word \"cu\": expected a predicate or a sumti\n");
}

// Each note stands right above the line where its own sentence begins, however many sentences
// come before it, and names the words a recovered sentence was parsed without.
TEST(Vingloss, EachNoteStandsAboveItsOwnSentence) {
  Result r = run({.input = "mi klama le zarci .i la nakfamti xenris cu klama le zdani\n"
                           "ni'o mi klama .i le cu .i mi cu cu klama le zarci\n"});
  EXPECT_EQ(r.status, 1);
  std::string parse = r.out.substr(0, r.out.find("\n\n          mi") + 1);
  EXPECT_EQ(parse,
            "({<*klama-1* mi [klama (*klama-2* {le zarci KU} VAU)]>\n"
            "\n"
            "!! parsed with \"xenris\" left out: glossed word by word, the rest keeps\n"
            "   its grammar\n"
            "i <*klama-1* [la nakfamti KU] xenris cu (klama {*klama-2* <le zdani KU>\n"
            "VAU})>}\n"
            "\n"
            "ni'o [(*klama-1* mi {klama VAU})\n"
            "\n"
            "!! not parsed, so glossed word by word without its grammar: i le cu\n"
            "i <le cu>\n"
            "\n"
            "!! parsed with \"cu\" left out: glossed word by word, the rest keeps its\n"
            "   grammar\n"
            "i [*klama-1* mi cu cu (klama {*klama-2* <le zarci KU> VAU})]])\n");
  // A note longer than the parse's lines wraps at the same 72 columns, never inside a word.
  std::string longText = "le";
  for (int i = 0; i < 30; ++i) longText += " le";
  Result wrapped = run({.input = longText + " cu"});
  std::istringstream lines(wrapped.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 72u) << line;
  EXPECT_TRUE(
      wrapped.out.starts_with("!! not parsed, so glossed word by word without its grammar:"))
      << wrapped.out;
}

TEST(Vingloss, UsageAndFileErrorsEndWithStatusTwo) {
  ScratchDir empty;
  struct Case {
    Call call;
    std::string err;
  } cases[] = {
      {{.argv = {"/no/such/file"}},
       "vingloss: cannot read /no/such/file: no such file, or it may not be read\n"},
      {{.argv = {"/"}}, "vingloss: cannot read /: it is a directory\n"},
      {{.argv = {"--serve", "a.txt"}},
       "vingloss: --serve takes its texts from the page, not from files or -o\n"},
      {{.argv = {"--format=7"}},
       "vingloss: option --format takes 1, 2 or 3, not \"7\"\n"
       "Usage: vingloss [OPTIONS] [FILE...]\n"
       "Try 'vingloss --help' for more information.\n"},
      {{.argv = {"--html", "--json"}, .input = "mi"},
       "vingloss: options --html and --json ask for two kinds of output: give one\n"
       "Usage: vingloss [OPTIONS] [FILE...]\n"
       "Try 'vingloss --help' for more information.\n"},
      {{.argv = {"--port=0"}, .input = "mi"},
       "vingloss: option --port is for --serve, which was not given\n"
       "Usage: vingloss [OPTIONS] [FILE...]\n"
       "Try 'vingloss --help' for more information.\n"},
      {{.input = "mi", .env = {"VINDRER_DATA=" + empty.path()}},
       "vingloss: data file gramrule.txt not found in " + empty.path() +
           " (from VINDRER_DATA): set it to the directory that holds the data files\n"},
  };
  for (const Case& c : cases) {
    Result r = run(c.call);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  Result help = run({.argv = {"--help"}});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vingloss [OPTIONS] [FILE...]\n"));
}

// The stages run elsewhere: a relative VINDRER_DATA is taken from where vingloss was started.
TEST(Vingloss, RelativeDataDirectory) {
  fs::path runDir = fs::path(VIN_RUN_DIR);
  Result r = run({.input = "mi klama le zarci\n",
                  .directory = runDir.parent_path().string(),
                  .env = {"VINDRER_DATA=" + runDir.filename().string()}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kMarket);
}

TEST(Vingloss, RunsSideBySideAndLeavesNoWorkDirectory) {
  ScratchDir io, tmp;
  std::vector<std::string> env = {"TMPDIR=" + tmp.path()};
  std::vector<pid_t> pids;
  for (int i = 0; i < 6; ++i) {
    Call call{.input = i % 2 ? "mi klama le zarci\n" : "le cu\n", .env = env};
    pids.push_back(start(call, io, std::to_string(i)));
  }
  for (int i = 0; i < 6; ++i) {
    Result r = finish(pids[i], io, std::to_string(i));
    if (i % 2) {
      EXPECT_EQ(r.out, kMarket) << i;
    } else {
      EXPECT_EQ(r.status, 1) << i;
    }
  }
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(Vingloss, KeepWorkCopiesEveryStage) {
  ScratchDir dir;
  Result r = run({.argv = {"--keep-work=" + dir.file("work")}, .input = "mi klama"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* name :
       {"vintemp.in", "vintemp.g$1", "vintemp.g$2", "vintemp.g$3", "vintemp.out", "vintemp.rec"}) {
    EXPECT_TRUE(fs::exists(dir.file("work/") + name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir.file("work/gramrule.txt")));
}

// A copy of vingloss in `dir`/bin whose stages are stand-ins that write their process id to
// `dir`/stage.pid and never end.
Call stuckPipeline(const ScratchDir& dir, const ScratchDir& tmp) {
  fs::create_directories(dir.file("bin"));
  fs::copy_file(kVingloss, dir.file("bin/vingloss"));
  for (const char* name : {"parser", "treeform", "brakit", "lexon3"}) {
    dir.write(std::string("bin/") + name,
              "#!/bin/sh\necho $$ >>" + dir.file("stage.pid") + "\nexec sleep 30\n");
    fs::permissions(dir.file(std::string("bin/") + name), fs::perms::owner_all);
  }
  return {.input = "mi",
          .env = {"TMPDIR=" + tmp.path(), std::string("VINDRER_DATA=") + VIN_RUN_DIR},
          .program = dir.file("bin/vingloss")};
}

// A copy of vingloss in `dir`/bin beside the real stages, but for `stage`, a stand-in script.
Call withStandIn(const ScratchDir& dir, const ScratchDir& tmp, const std::string& stage,
                 const std::string& script) {
  fs::create_directories(dir.file("bin"));
  fs::copy_file(kVingloss, dir.file("bin/vingloss"));
  for (const char* name : {"parser", "treeform", "brakit", "lexon3"}) {
    std::string path = dir.file(std::string("bin/") + name);
    if (name == stage) {
      dir.write(std::string("bin/") + name, "#!/bin/sh\n" + script + "\n");
      fs::permissions(path, fs::perms::owner_all);
    } else {
      fs::create_symlink(std::string(VIN_BIN_DIR) + "/" + name, path);
    }
  }
  return {.env = {"TMPDIR=" + tmp.path(), std::string("VINDRER_DATA=") + VIN_RUN_DIR},
          .program = dir.file("bin/vingloss")};
}

// A book's worth of sentences: more than any pipe holds at every stage.
std::string manySentences(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "mi klama le zarci .i ";
  return text;
}

size_t occurrences(std::string_view text, std::string_view word) {
  size_t count = 0;
  for (size_t at = 0; (at = text.find(word, at)) != std::string_view::npos; at += word.size()) {
    ++count;
  }
  return count;
}

// A stage that fails while the pipes around it are full is named with what it said, and the
// run ends at once, its work directory gone.
TEST(Vingloss, AStageFailingMidStreamIsNamed) {
  struct Case {
    const char* stage;
    const char* script;
    const char* error;
  } const cases[] = {
      {"parser", "head -c 1000 >/dev/null; kill -TERM $$", "parser ended by signal 15"},
      {"treeform", "echo 'no node table' >&2; exit 3",
       "treeform failed (exit status 3): no node table"},
      {"brakit", "head -c 70000 >/dev/null; kill -KILL $$", "brakit ended by signal 9"},
      {"lexon3", "head -c 100000 >/dev/null; echo 'lexon3: cut short' >&2; exit 1",
       "lexon3 failed (exit status 1): lexon3: cut short"},
  };
  std::string text = manySentences(60000);
  // The JSON is written as the sentences come: what a failed input gave stays, and the
  // document is whole all the same.
  for (bool json : {false, true}) {
    for (const Case& c : cases) {
      ScratchDir dir, tmp;
      Call call = withStandIn(dir, tmp, c.stage, c.script);
      call.input = text;
      if (json) call.argv.insert(call.argv.begin(), "--json");
      auto began = std::chrono::steady_clock::now();
      Result r = run(call);
      EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20)) << c.error;
      EXPECT_EQ(r.status, 2) << c.error;
      EXPECT_NE(r.err.find(std::string("vingloss: <stdin>: ") + c.error + "\n"), std::string::npos)
          << c.error << "\n"
          << r.err;
      EXPECT_TRUE(fs::is_empty(tmp.path())) << c.error;
      if (json) {
        EXPECT_TRUE(nlohmann::json::accept(r.out)) << c.error;
      }
    }
  }
}

// Several megabytes through every pipe: all of it comes out, every sentence glossed.
TEST(Vingloss, AnInputLargerThanThePipesComesOutWhole) {
  ScratchDir dir;
  const int count = 150000;
  dir.write("big.txt", manySentences(count));
  Result r = run({.argv = {dir.file("big.txt")}});
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 500);
  EXPECT_EQ(occurrences(r.out, " market"), static_cast<size_t>(count));
  EXPECT_EQ(occurrences(r.out, "le zarci KU"), static_cast<size_t>(count));
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// SIGTERM must end vingloss, its stage, and its directory.
TEST(Vingloss, SigtermRemovesTheWorkDirectory) {
  ScratchDir dir, tmp, io;
  pid_t pid = start(stuckPipeline(dir, tmp), io, "slow");
  ASSERT_TRUE(waitFor([&] { return fs::exists(dir.file("stage.pid")); }, std::chrono::seconds(10)));
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// The kernel's parent-death signal: nothing of a killed run goes on writing.
TEST(Vingloss, SigkillTakesTheRunningStageAlong) {
  ScratchDir dir, tmp, io;
  pid_t pid = start(stuckPipeline(dir, tmp), io, "killed");
  ASSERT_TRUE(
      waitFor([&] { return dir.read("stage.pid").ends_with("\n"); }, std::chrono::seconds(10)));
  pid_t stage = std::stoi(dir.read("stage.pid"));
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The stage is not our child, so its end shows only as its process being gone.
  EXPECT_TRUE(
      waitFor([&] { return kill(stage, 0) != 0 && errno == ESRCH; }, std::chrono::seconds(2)))
      << "stage " << stage << " outlived vingloss";
}

// A text big enough that the parse, the analysis and the writing each take a while: a stop at
// any point ends the run within a fraction of a second, as the signal, and leaves nothing.
TEST(Vingloss, StopIsSeenAtOnceAtAnyPoint) {
  ScratchDir dir, tmp, io;
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "mi klama le zarci .i do dunda le cukta mi ";
  dir.write("big.txt", text);
  int runs = 0;
  for (int delayMs : {0, 100, 400, 600, 800, 1200, 1600, 2000, 3000}) {
    pid_t pid = start(
        {.argv = {dir.file("big.txt"), "-o", dir.file("big.out")}, .env = {"TMPDIR=" + tmp.path()}},
        io, "big");
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    int signal = delayMs % 400 == 0 ? SIGINT : SIGTERM;
    auto sent = std::chrono::steady_clock::now();
    if (kill(pid, signal) != 0) break;
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    auto took = std::chrono::steady_clock::now() - sent;
    if (WIFEXITED(status)) break;  // the run was through before the signal came
    ++runs;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << delayMs;
    EXPECT_LT(took, std::chrono::milliseconds(500)) << "stopped " << delayMs << " ms in";
    EXPECT_TRUE(fs::is_empty(tmp.path())) << delayMs;
    EXPECT_FALSE(fs::exists(dir.file("big.out"))) << delayMs;
  }
  EXPECT_GE(runs, 3);
  // Nothing half-written beside the output (a run that was through wrote it whole).
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "big.txt" || name == "big.out") << name;
  }
}

// -o replaces its target only with a complete output, and never an input or a data file.
TEST(Vingloss, OutputFileIsReplacedOnlyByACompleteRun) {
  ScratchDir dir;
  dir.write("keep.out", "earlier output\n");
  dir.write("in.txt", "mi klama\n");
  fs::create_directories(dir.file("data"));
  for (const fs::directory_entry& entry : fs::directory_iterator(VIN_RUN_DIR)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), dir.file("data") / entry.path().filename());
  }
  std::string data = "VINDRER_DATA=" + dir.file("data");
  struct Case {
    Call call;
    std::string err;
  } cases[] = {
      {{.argv = {"nosuch.txt", "-o", "keep.out"}, .directory = dir.path()},
       "vingloss: cannot read nosuch.txt: no such file, or it may not be read\n"},
      {{.argv = {"in.txt", "nosuch.txt", "-o", "keep.out"}, .directory = dir.path()},
       "vingloss: cannot read nosuch.txt: no such file, or it may not be read\n"},
      {{.argv = {"in.txt", "-o", "./in.txt"}, .directory = dir.path()},
       "vingloss: output file ./in.txt is the input file and would overwrite it; nothing was "
       "run\n"},
      {{.argv = {"in.txt", "-o", "data/PREP.TXT"}, .directory = dir.path(), .env = {data}},
       "vingloss: output file data/PREP.TXT is one of the system's data files and would "
       "overwrite it; nothing was run\n"},
      {{.argv = {"in.txt", "-o", "data/../data/gramrule.txt"},
        .directory = dir.path(),
        .env = {data}},
       "vingloss: output file data/../data/gramrule.txt is one of the system's data files and "
       "would overwrite it; nothing was run\n"},
      {{.argv = {"in.txt", "-o", "/no/such/dir/x"}, .directory = dir.path()},
       "vingloss: cannot write /no/such/dir/x: Path not found\n"},
  };
  std::string prep = dir.read("data/PREP.TXT");
  for (const Case& c : cases) {
    Result r = run(c.call);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(dir.read("keep.out"), "earlier output\n");
  EXPECT_EQ(dir.read("in.txt"), "mi klama\n");
  EXPECT_EQ(dir.read("data/PREP.TXT"), prep);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);

  Result good = run({.argv = {"in.txt", "-o", "keep.out"}, .directory = dir.path()});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(dir.read("keep.out").starts_with("(*klama-1* mi {klama VAU})\n"));
}

TEST(Vingloss, KeepWorkReplacesPlantedLinks) {
  ScratchDir dir;
  dir.write("victim", "not yours\n");
  fs::create_directories(dir.file("work"));
  fs::create_symlink(dir.file("victim"), dir.file("work/vintemp.out"));
  Result r = run({.argv = {"--keep-work=" + dir.file("work")}, .input = "mi klama"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("victim"), "not yours\n");
  EXPECT_FALSE(fs::is_symlink(dir.file("work/vintemp.out")));
  EXPECT_NE(dir.read("work/vintemp.out").find("Goer"), std::string::npos);
}

TEST(Vingloss, EndlessAndBlockedInputs) {
  // Larger than the text limit: refused with one line, not an allocation failure.
  Result zero = run({.argv = {"/dev/zero"}});
  EXPECT_EQ(zero.status, 2);
  EXPECT_EQ(zero.err, "vingloss: cannot read /dev/zero: it is larger than the limit of 256 MB\n");

  // A FIFO with no writer blocks the open: the signal that ends the wait is reported as the
  // signal, not as a missing file.
  ScratchDir dir, io;
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  pid_t pid = start({.argv = {dir.file("fifo")}}, io, "fifo");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(io.read("fifo.err"), "");

  // A full standard output is a failed run, for the help as for a gloss.
  for (const char* args : {"--help", "--version", ""}) {
    Result full = run({.argv = {"-c", kVingloss + " " + args + " >/dev/full"},
                       .input = "mi klama",
                       .program = "/bin/sh"});
    EXPECT_EQ(full.status, 2) << args;
    EXPECT_EQ(full.err, "vingloss: cannot write to standard output\n") << args;
  }
}

// The facts of a few sentences, as a program reading the JSON finds them.
struct Sentence {
  json j;
  int word(const std::string& form) const {
    for (size_t i = 0; i < j["words"].size(); ++i) {
      if (j["words"][i]["form"] == form) return static_cast<int>(i);
    }
    return -1;
  }
  std::string place(const std::string& form) const {
    int w = word(form);
    return w < 0 ? "(no word)" : j["words"][w].value("place", "");
  }
  // The forms of the words of the group with this place.
  std::string group(const std::string& place, const json& nodes) const {
    for (const json& node : nodes) {
      if (!node.contains("group")) continue;
      if (node.value("place", "") == place) {
        std::string forms;
        for (int w : node["words"])
          forms += (forms.empty() ? "" : " ") + j["words"][w]["form"].get<std::string>();
        return forms + " (" + node["placeRendering"].get<std::string>() + ")";
      }
      std::string inner = group(place, node["items"]);
      if (!inner.empty()) return inner;
    }
    return "";
  }
  std::string group(const std::string& place) const { return group(place, j["structure"]); }
};

TEST(VinglossJson, WordsCarryPlacesAndGroupsHoldWords) {
  Result r = run({.argv = {"--json"},
                  .input = "lo nu mi klama cu xamgu .i mi dunda le cukta do\nni'o le cu\n"});
  ASSERT_EQ(r.status, 1) << r.err;
  json out = json::parse(r.out);
  ASSERT_EQ(out["sentences"].size(), 3u) << r.out;
  Sentence good{out["sentences"][0]}, give{out["sentences"][1]}, bad{out["sentences"][2]};

  EXPECT_EQ(good.j["text"], "lo nu mi klama cu xamgu");
  EXPECT_EQ(good.j["status"], "parsed");
  EXPECT_EQ(good.place("mi"), "klama-1");
  EXPECT_EQ(good.place("xamgu"), "");
  EXPECT_EQ(good.group("xamgu-1"), "lo nu mi klama VAU KEI KU (Good one)");
  const json& ku = good.j["words"][good.word("KU")];
  EXPECT_EQ(ku["restored"], true);
  EXPECT_EQ(ku["translation"], "end sumti");
  EXPECT_EQ(good.j["words"][good.word("VAU")]["translation"], "end simple bridi");

  EXPECT_EQ(give.j["text"], "i mi dunda le cukta do");
  EXPECT_EQ(give.group("dunda-2"), "le cukta KU (gift)");
  EXPECT_EQ(give.place("do"), "dunda-3");
  EXPECT_EQ(give.place("cukta"), "dunda-2");
  const json& mi = give.j["words"][give.word("mi")];
  EXPECT_EQ(mi["translation"], "me");
  EXPECT_EQ(mi["label"], "KOhA");
  EXPECT_EQ(give.j["words"][give.word("i")]["restored"], false);

  EXPECT_EQ(bad.j["status"], "unparsed");
  ASSERT_EQ(bad.j["messages"].size(), 1u);
  EXPECT_EQ(bad.j["messages"][0]["location"],
            "<stdin>:2:9: word \"cu\": expected a predicate or a sumti");
  EXPECT_EQ(bad.j["words"][bad.word("le")]["translation"], "The described");
}

// A quotation left open takes the next line into it as one text; with --lines each line is a
// text of its own and starts a line of the parse, and an error stays on its line.
TEST(Vingloss, LinesAreTextsOfTheirOwn) {
  const std::string text = "lu mi klama\nmi klama le zarci\n\nla nakfamti xenris cu klama\n";
  Result joined = run({.argv = {"--json"}, .input = text});
  Result apart = run({.argv = {"--json", "--lines"}, .input = text});
  ASSERT_EQ(apart.status, 1) << apart.err;
  json one = json::parse(joined.out)["sentences"], each = json::parse(apart.out)["sentences"];
  EXPECT_EQ(one[0]["text"], "lu mi klama mi klama le zarci la nakfamti xenris cu klama");
  ASSERT_EQ(each.size(), 3u) << apart.out;
  EXPECT_EQ(each[0]["text"], "lu mi klama");
  Sentence second{each[1]};
  EXPECT_EQ(second.j["status"], "parsed");
  EXPECT_EQ(second.place("zarci"), "klama-2");
  EXPECT_EQ(second.j["words"][0]["line"], 2);
  EXPECT_EQ(each[2]["status"], "recovered");
  EXPECT_EQ(apart.err,
            "<stdin>:4:13: word \"xenris\" left out: expected a predicate, a sumti, "
            "\"ku\" or \"vau\"\n");

  Result shown = run({.argv = {"--lines"}, .input = text});
  EXPECT_TRUE(
      shown.out.starts_with("({<lu [*klama-1* mi (klama VAU)] LI'U> VAU}\n"
                            "{*klama-1* mi <klama\n"
                            "[*klama-2* (le zarci KU) VAU]>}\n"
                            "!! parsed with \"xenris\" left out: glossed word by word, "
                            "the rest keeps\n"))
      << shown.out;
}

// The JSON is written as it is walked: its layout must stay the one the library's own dump of
// the document gives, whatever the sentences hold (messages at a word and at the end, unparsed
// and recovered sentences, words joined, a control character, bytes that are not UTF-8).
TEST(VinglossJson, TheLayoutIsTheLibrarysDumpOfTheDocument) {
  for (std::string text :
       {std::string("mi klama lo zarci .i do citka\n"),
        std::string("lo nu mi klama cu xamgu .i mi dunda le cukta do\nni'o le cu\n"),
        std::string("mi xenris klama .i e'u nai do se morji\n"),
        std::string("mi klama \x01 lo \xff\xfe zarci\n"), std::string("lo\n"), std::string("")}) {
    Result r = run({.argv = {"--json"}, .input = text});
    ASSERT_LE(r.status, 1) << r.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(2, ' ', false) + "\n", r.out) << text;
  }
}

TEST(VinglossJson, LeftOutWordsAreSkippedAndTheirSentenceRecovered) {
  Result r = run({.argv = {"--json"}, .input = "la nakfamti xenris cu klama le zdani .i le cu"});
  ASSERT_EQ(r.status, 1) << r.err;
  json out = json::parse(r.out);
  ASSERT_EQ(out["sentences"].size(), 2u) << r.out;
  Sentence name{out["sentences"][0]}, failed{out["sentences"][1]};
  EXPECT_EQ(name.j["status"], "recovered");
  const json& xenris = name.j["words"][name.word("xenris")];
  EXPECT_EQ(xenris["skipped"], true);
  EXPECT_EQ(xenris["error"], true);
  EXPECT_EQ(xenris["translation"], "xenris");
  // Only the left-out word: the rest keeps its places.
  for (const json& word : name.j["words"]) {
    EXPECT_EQ(word.contains("skipped"), word["form"] == "xenris") << word.dump();
  }
  EXPECT_EQ(name.place("zdani"), "klama-2");
  EXPECT_TRUE(name.group("klama-1").starts_with("la nakfamti KU (")) << name.group("klama-1");
  ASSERT_EQ(name.j["messages"].size(), 1u);
  EXPECT_EQ(
      name.j["messages"][0]["location"],
      "<stdin>:1:13: word \"xenris\" left out: expected a predicate, a sumti, \"ku\" or \"vau\"");
  // The words of a failed sentence have no grammar, and none is left out of one.
  EXPECT_EQ(failed.j["status"], "unparsed");
  for (const json& word : failed.j["words"]) EXPECT_FALSE(word.contains("skipped"));
}

// lexon3 joins runs of words into one column ("munoci", "na.a", "se morji", "e'unai") and
// breaks long translations over blocks: over the whole corpus, every word that was written must
// find its column, and the bracketed parse must follow the node table everywhere.
TEST(VinglossJson, EveryWordOfTheCorpusFindsItsColumn) {
  for (const fs::directory_entry& entry : fs::directory_iterator(VIN_CORPUS_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    Result r = run({.argv = {"--json", entry.path().string()}});
    ASSERT_LE(r.status, 1) << entry.path() << r.err;
    json out = json::parse(r.out);
    EXPECT_FALSE(out.contains("problems")) << entry.path() << out["problems"].dump();
    int missing = 0;
    std::string first;
    for (const json& sentence : out["sentences"]) {
      for (const json& word : sentence["words"]) {
        if (word["restored"] || word.contains("joinedTo") || word["label"] != "") continue;
        if (missing++ == 0) first = sentence["text"];
      }
    }
    EXPECT_EQ(missing, 0) << entry.path() << ", first in: " << first;
  }
}

TEST(VinglossHtml, BadgesGlossesAndEscapedText) {
  Result r = run({.argv = {"--html"}, .input = "mi klama le zarci .i zoi gy <b>&\"' gy cu cmene"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The badge holds the place structure of its predicate with its place marked, the word its
  // dictionary entry, both as titles, for the pointer.
  EXPECT_NE(r.out.find("<span class=\"badge\" title=\"klama: x1 comes/goes to destination "
                       "\u00bbx2\u00ab from origin x3 via route x4 using means/vehicle x5\">"
                       "klama-2 destination</span>"),
            std::string::npos);
  EXPECT_NE(r.out.find("title=\"zarci  root word &quot;market&quot; (&#39;mart&#39;)&#10;  x1 is a "
                       "market/store"),
            std::string::npos);
  EXPECT_NE(r.out.find("<span class=\"form\">zarci</span><span class=\"gloss\">market</span>"
                       "<span class=\"label\">GISMU</span>"),
            std::string::npos);
  EXPECT_EQ(r.out.find("<b>&"), std::string::npos);
  EXPECT_NE(r.out.find("&lt;b&gt;&amp;&quot;&#39;"), std::string::npos);
  // Restored terminators are left out unless asked for, then shown faint.
  EXPECT_EQ(r.out.find(">KU<"), std::string::npos);
  Result shown = run({.argv = {"--html", "--terminators"}, .input = "mi klama le zarci"});
  EXPECT_NE(shown.out.find("<span class=\"word restored\""), std::string::npos);
  for (const std::string& page : {r.out, shown.out}) {
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);
  }
}

// The page's layout counts the sentences of all inputs: the inputs before the one that makes
// them more than a few are held, and every input comes out in its order under its name.
TEST(VinglossHtml, ThePageLayoutCountsEveryInputsSentences) {
  ScratchDir dir;
  dir.write("one.txt", "mi klama\n");
  dir.write("two.txt", "do citka .i ko'a sipna\n");
  dir.write("four.txt", "mi klama .i do citka .i ko'a sipna .i mi tavla\n");
  struct Case {
    std::vector<std::string> files;
    bool reading;
  } cases[] = {
      {{"one.txt", "two.txt"}, false},
      {{"one.txt", "one.txt", "one.txt"}, false},
      {{"one.txt", "two.txt", "one.txt"}, true},
      {{"four.txt"}, true},
      {{"one.txt", "four.txt", "one.txt"}, true},
  };
  for (const Case& c : cases) {
    Call call{.argv = {"--html"}, .directory = dir.path()};
    for (const std::string& file : c.files) call.argv.push_back(file);
    Result r = run(call);
    std::string trace = c.files[0] + " and " + std::to_string(c.files.size() - 1) + " more";
    EXPECT_EQ(r.status, 0) << trace << r.err;
    EXPECT_EQ(r.out.find("<body class=\"reading\">") != std::string::npos, c.reading) << trace;
    EXPECT_TRUE(r.out.ends_with("</body>\n</html>\n")) << trace;
    size_t at = 0;
    for (const std::string& file : c.files) {
      if (c.files.size() == 1) break;
      size_t heading = r.out.find("<h1>" + file + "</h1>", at);
      ASSERT_NE(heading, std::string::npos) << trace << ": " << file;
      at = heading + 1;
    }
  }
}

TEST(Vingloss, AWordNoDictionaryHoldsIsNamedAndCountsOnlyWhenStrict) {
  const std::string line = "<stdin>:2:4: word \"zarcii\" is not in the dictionaries\n";
  for (const char* kind : {"--format=2", "--json", "--html"}) {
    Result r = run({.argv = {kind}, .input = "mi klama\nle zarcii"});
    EXPECT_EQ(r.status, 0) << kind;
    EXPECT_EQ(r.err, line) << kind;
    Result strict = run({.argv = {kind, "--strict"}, .input = "mi klama\nle zarcii"});
    EXPECT_EQ(strict.status, 1) << kind;
    EXPECT_EQ(strict.err, line) << kind;
  }
  // In the order of the text, with the parser's messages; a name is no dictionary's word.
  Result both = run({.input = "zarcii .i do cu cu .i la djan. klama"});
  EXPECT_EQ(both.err,
            "<stdin>:1:1: word \"zarcii\" is not in the dictionaries\n"
            "<stdin>:1:14: words \"cu cu\" left out: expected a predicate\n");
  // A borrowed predicate glossed by the root of its front is no unknown word; one without is.
  EXPECT_EQ(run({.input = "mi citka lo cidjrspageti .i mi citka lo spageti"}).err,
            "<stdin>:1:41: word \"spageti\" is not in the dictionaries\n");
}

TEST(Vingloss, DefinePrintsTheEntriesAndNamesTheWordsNoListHolds) {
  Result r = run({.argv = {"--define", "klama", "zarcii", "MI"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "klama  root word \"come\"\n"
            "  x1 comes/goes to destination x2 from origin x3 via route x4 using means/vehicle x5\n"
            "\n"
            "mi  structure word of class KOhA3: me\n"
            "  pro-sumti: me/we the speaker(s)/author(s); identified by self-vocative\n");
  EXPECT_EQ(r.err, "vingloss: word \"zarcii\" is not in the dictionaries\n");
  Result none = run({.argv = {"--define"}});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(none.err.starts_with("vingloss: option --define needs the words to look up\n"));
}

// The page is declared UTF-8 whatever bytes the text held: control characters are shown as
// \xNN, and bytes that are not UTF-8 become U+FFFD.
TEST(VinglossHtml, ControlBytesAndInvalidUtf8AreWrittenEscaped) {
  const char bytes[] = "zoi gy a\0b\x1b[2J\xff\xc0\xaf\xed\xa0\x80\xc3\xa9\xe2\x82 gy cu cmene";
  std::string text(bytes, sizeof bytes - 1);
  Result r = run({.argv = {"--html"}, .input = text});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("a\\x00b\\x1b[2J"), std::string::npos) << r.out;
  std::string fffd = "\xEF\xBF\xBD";
  EXPECT_NE(r.out.find(fffd + fffd + fffd + fffd + fffd + fffd + "\xc3\xa9" + fffd + fffd),
            std::string::npos);
  for (char c : r.out) {
    unsigned char u = static_cast<unsigned char>(c);
    EXPECT_FALSE(u < 0x20 && c != '\n' && c != '\r' && c != '\t') << int(u);
  }
}

TEST(VinglossHtml, LeftOutWordsAreMarkedInPlaceAndTheRestKeepsItsBoxes) {
  Result r = run({.argv = {"--html"}, .input = "la nakfamti xenris cu klama le zdani"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("Parsed with &quot;xenris&quot; left out (in a dashed frame, glossed on "
                       "its own); the rest keeps its grammar."),
            std::string::npos)
      << r.out;
  size_t word = r.out.find("<span class=\"word skipped error\"");
  ASSERT_NE(word, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("<span class=\"form\">xenris", word), std::string::npos);
  EXPECT_EQ(r.out.find("sentence unparsed"), std::string::npos);
  EXPECT_NE(r.out.find("\">klama-2 destination</span>"), std::string::npos);
  // The mark sits in the sentence's box, between its neighbours, not at the end.
  EXPECT_LT(r.out.find(">nakfamti<"), word);
  EXPECT_GT(r.out.find(">klama<"), word);
}

TEST(VinglossInstall, InstalledCopyRunsFromTheRoot) {
  ScratchDir prefix;
  Result install = run({.argv = {"--install", VIN_BUILD_DIR, "--prefix", prefix.path()},
                        .program = VIN_CMAKE_COMMAND});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* file :
       {"share/vindrer/VINGISMU.DAT", "share/vindrer/vinhelp.txt", "share/vindrer/VINDEFS.TXT",
        "share/man/man1/vingloss.1", "share/man/man1/vindrer3.1"}) {
    EXPECT_TRUE(fs::exists(prefix.file(file))) << file;
  }
  // Only the commands a user calls are on the PATH; the pipeline's programs stand apart.
  auto names = [&](const std::string& dir) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(prefix.file(dir))) {
      found.insert(entry.path().filename().string());
    }
    return found;
  };
  EXPECT_EQ(names("bin"), (std::set<std::string>{"vindict", "vindrer3", "vingloss"}));
  EXPECT_EQ(names("lib/vindrer"),
            (std::set<std::string>{"brakit", "datagen", "lexon3", "parser", "treeform", "vincmd"}));
  Result r = run({.input = "mi klama le zarci\n", .program = prefix.file("bin/vingloss")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kMarket);
  Result define = run({.argv = {"--define", "zarci"}, .program = prefix.file("bin/vingloss")});
  EXPECT_EQ(define.status, 0) << define.err;
  EXPECT_TRUE(define.out.starts_with("zarci  root word \"market\"")) << define.out;
  // vindrer3 runs in a directory of data files and starts vincmd, and vincmd the pipeline,
  // from lib/vindrer.
  ScratchDir work;
  for (const auto& entry : fs::directory_iterator(prefix.file("share/vindrer"))) {
    fs::copy_file(entry.path(), work.file(entry.path().filename().string()));
  }
  Result front = run({.input = "mi klama le zarci\n\n",
                      .directory = work.path(),
                      .program = prefix.file("bin/vindrer3")});
  EXPECT_EQ(front.status, 0) << front.err;
  EXPECT_NE(front.out.find("(*klama-1* mi {klama <*klama-2* [le zarci KU] VAU>})"),
            std::string::npos)
      << front.out << front.err;
}

}  // namespace
}  // namespace vin::gloss
