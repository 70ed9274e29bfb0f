// The stages and their files: the text goes to parser's standard input, each stage's output is
// the next one's input file, and every stage's standard error is kept so that a failing stage
// can be named with what it said.
#include "frontend/gloss/pipeline_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vin::gloss {

volatile std::sig_atomic_t gStopRequested = 0;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kInputName = "vintemp.in";
constexpr const char* kTranslationName = "vintemp.out";
constexpr const char* kGlossName = "vintemp.gls";
constexpr const char* kErrorName = "vintemp.err";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

struct Stage {
  std::string program;
  std::vector<std::string> params;
  std::string input;   // file name in the work directory for standard input, or empty
  std::string output;  // the same for standard output
};

struct StageResult {
  int status = -1;  // exit status, -1 when the stage did not exit normally
  std::string error;
  bool timedOut = false;
};

StageResult runStage(const std::string& binDir, const std::string& workDir, const Stage& stage,
                     Clock::time_point deadline, bool limited) {
  StageResult result;
  std::string path = binDir + "/" + stage.program;
  std::vector<std::string> argvText = {path};
  argvText.insert(argvText.end(), stage.params.begin(), stage.params.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::string in = stage.input.empty() ? "/dev/null" : workDir + "/" + stage.input;
  std::string out = stage.output.empty() ? "/dev/null" : workDir + "/" + stage.output;
  std::string err = workDir + "/" + kErrorName;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

  // The server blocks the stop signals in all its threads; the programs must not inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int spawnError = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawnError != 0) {
    result.error = stage.program + " could not be started: " + std::strerror(spawnError);
    return result;
  }

  // Polling keeps one thread per run and needs no SIGCHLD handler, which the server's threads
  // would share; the programs take milliseconds, so the pause grows from a few microseconds.
  auto pause = std::chrono::microseconds(50);
  int status = 0;
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.error = stage.program + ": " + std::strerror(errno);
      return result;
    }
    bool late = limited && Clock::now() >= deadline;
    if (late || gStopRequested) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.timedOut = late;
      result.error =
          late ? stage.program + " took too long and was stopped" : stage.program + " was stopped";
      return result;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(5)) pause *= 2;
  }
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else {
    result.error = stage.program + " ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

// The first line a failed stage wrote, to name the cause.
std::string firstLine(const std::string& text) {
  size_t end = text.find_first_of("\r\n");
  return text.substr(0, end);
}

}  // namespace

WorkDir::WorkDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vingloss.XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

WorkDir::~WorkDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // remove_all takes the links to the data files away, never what they point at.
  fs::remove_all(path_, ec);
}

PipelineOutput runPipeline(const InstallLayout& layout, const PipelineRequest& request) {
  PipelineOutput output;
  WorkDir work;
  if (!work.ok()) {
    output.error = std::string("cannot make a work directory: ") + std::strerror(errno);
    return output;
  }
  const std::string& dir = work.path();
  for (const std::string& name : kDataFileNames) {
    std::error_code ec;
    fs::create_symlink(layout.dataDir + "/" + name, dir + "/" + name, ec);
    if (ec) {
      output.error = "cannot link data file " + name + ": " + ec.message();
      return output;
    }
  }
  if (!writeFile(dir + "/" + kInputName, request.text)) {
    output.error = "cannot write the text to the work directory";
    return output;
  }

  const GlossOptions& options = request.options;
  std::vector<Stage> stages = {
      {"parser", {"-f", "-t"}, kInputName, "vintemp.g$1"},
      {"treeform", {"i=vintemp.g$1", "o=vintemp.g$2"}, "", ""},
      // brakit's own -n means no numbering lines.
      {"brakit", {"vintemp.g$2", "vintemp.g$3"}, "", ""},
      {"lexon3", {"i=vintemp.g$3", std::string("o=") + kTranslationName, "-"}, "", ""},
  };
  if (!options.numbers) stages[2].params.push_back("-n");
  for (const std::string& flag : lexonFlags(options)) stages[3].params.push_back(flag);
  if (request.wantGloss) {
    // The columns of the pictures come from a parse without numbering lines.
    stages.push_back({"brakit", {"vintemp.g$2", "vintemp.g$4", "-n"}, "", ""});
    stages.push_back(
        {"lexon3", {"i=vintemp.g$4", std::string("o=") + kGlossName, "-", "-e"}, "", ""});
  }

  Clock::time_point deadline = Clock::now() + request.timeLimit;
  bool limited = request.timeLimit.count() > 0;
  for (const Stage& stage : stages) {
    StageResult result = runStage(layout.binDir, dir, stage, deadline, limited);
    std::string errors = readFile(dir + "/" + kErrorName);
    if (stage.program == "parser") {
      output.messages = errors;
      output.parserStatus = result.status;
    }
    if (!result.error.empty()) {
      output.error = result.error;
      output.timedOut = result.timedOut;
      break;
    }
    bool failed = stage.program == "parser" ? result.status > 1 : result.status != 0;
    if (failed) {
      output.error = stage.program + " failed (exit status " + std::to_string(result.status) + ")";
      if (stage.program != "parser" && !errors.empty()) output.error += ": " + firstLine(errors);
      break;
    }
  }

  output.nodeTable = readFile(dir + "/vintemp.g$1");
  output.bracketed = readFile(dir + "/vintemp.g$2");
  output.formatted = readFile(dir + "/vintemp.g$3");
  output.translation = readFile(dir + "/" + kTranslationName);
  if (request.wantGloss) output.glossTable = readFile(dir + "/" + kGlossName);

  if (!options.keepWork.empty()) {
    std::error_code ec;
    fs::create_directories(options.keepWork, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
      if (entry.is_symlink()) continue;
      fs::copy_file(entry.path(), fs::path(options.keepWork) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) break;
    }
    if (ec && output.error.empty()) {
      output.error = "cannot keep the work files in " + options.keepWork + ": " + ec.message();
    }
  }
  return output;
}

}  // namespace vin::gloss
