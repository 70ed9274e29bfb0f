// Test helpers. Programs are started with fork and execv, their screen caught in a file, so a
// chatty program can never fill a pipe and hang the test.
#include "common/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "common/data_files.h"

namespace vin::testing {

namespace fs = std::filesystem;

// Programs and data are laid out in scratch directories, run as child processes, and their exit
// status and output collected. Run does the central work: it passes input in a file, waits for the
// child and reads its output files back. StandInPipeline prepares copied programs and logging
// shell scripts, and its two run methods merely fill in a request for Run.
void WriteFile(const std::string& path, const std::string& content, bool executable) {
  WriteFileText(path, content);
  if (executable)
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // symlink_status does not follow a link, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(path, ignored));
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
  // The iteration order of a directory is unspecified; sorting gives tests a stable list.
  std::sort(names.begin(), names.end());
  return names;
}

RunResult Run(const RunRequest& request) {
  // This directory vanishes on return, so the output is copied into the result before that.
  ScratchDir scratch;
  std::string inputPath = scratch.file("stdin");
  std::string outputPath = scratch.file("stdout");
  std::string errorPath = scratch.file("stderr");
  WriteFile(inputPath, request.input);

  pid_t pid = ::fork();
  // The child must not return into the test program: each path ends in execv or _exit, and _exit
  // skips the exit handlers inherited from the parent.
  if (pid == 0) {
    int in = ::open(inputPath.c_str(), O_RDONLY);
    int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Status 126 means that the setup failed, and 127 below that execv did; the caller sees both
    // as ordinary exit statuses.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 ||
        (!request.directory.empty() && ::chdir(request.directory.c_str()) != 0)) {
      ::_exit(126);
    }
    // Removal comes before setting, so a name in both lists ends up set. A test can thus still
    // give runFrontEnd a COMSPEC of its own.
    for (const std::string& name : request.unsetEnv) ::unsetenv(name.c_str());
    for (const std::string& pair : request.setEnv) {
      // Only the first equals sign separates: A=b=c sets A to b=c.
      size_t eq = pair.find('=');
      ::setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
    }
    if (request.fileSizeLimit > 0) {
      // An ignored signal stays ignored across execv. The limit also covers the files that catch
      // the program's screen.
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {static_cast<rlim_t>(request.fileSizeLimit),
                             static_cast<rlim_t>(request.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The pointers refer to strings owned by the request, which outlives the call; execv needs the
    // closing null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : request.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  RunResult result;
  int status = 0;
  // A failed fork or an end by signal leaves the status at -1.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.output = ReadFileText(outputPath);
  result.errors = ReadFileText(errorPath);
  return result;
}

namespace {

// Shell scripts are fine for stand-ins: they are the test's own programs, not the system's.
std::string StandIn(const std::string& name, const std::string& log, const std::string& work) {
  // The brace group opened here is closed in either branch below, so one redirection sends the
  // whole log line to the file. Called with i=x o=y, treeform logs: treeform [i=x] [o=y].
  std::string record = "{ printf '" + name + "'; for a; do printf ' [%s]' \"$a\"; done; ";
  std::string script = "#!/bin/sh\n";
  if (name == "parser") {
    // The input is read first because both the log line and the output need it. The shell's $(cat)
    // drops trailing line ends and the last printf adds one, so input ending in three comes out
    // with one.
    script += "input=$(cat)\n" + record + "printf ' stdin=[%s]\\n' \"$input\"; } >>'" + log +
              "'\nprintf '%s\\n' \"$input\"\n";
  } else {
    script += record + "echo; } >>'" + log + "'\n" + work;
  }
  return script;
}

}  // namespace

StandInPipeline::StandInPipeline() {
  fs::create_directory(bin());
  fs::create_directory(run());
  fs::copy_file(VIN_BIN_DIR "/vincmd", vincmd());
  fs::copy_file(VIN_BIN_DIR "/vindrer3", vindrer3());
  fs::copy_file(VIN_SOURCE_DIR "/data/vinhelp.txt", run() + "/vinhelp.txt");
  for (std::string_view name : kPipelineDataFiles) WriteFile(run() + "/" + std::string(name), "");
  std::string logPath = dir_.file("log");
  WriteFile(logPath, "");
  WriteFile(bin() + "/parser", StandIn("parser", logPath, ""), true);
  // The expansion strips a leading i= or o=, so i=a.txt names the file a.txt.
  WriteFile(bin() + "/treeform", StandIn("treeform", logPath, "cp \"${1#i=}\" \"${2#o=}\"\n"),
            true);
  WriteFile(bin() + "/brakit", StandIn("brakit", logPath, "cp \"$1\" \"$2\"\n"), true);
  // A second parameter starting with o= sends the result to that file; without one it goes to
  // standard output.
  WriteFile(bin() + "/lexon3",
            StandIn("lexon3", logPath,
                    "case \"$2\" in\n"
                    "o=*) { printf 'translated: '; cat \"${1#i=}\"; } >\"${2#o=}\";;\n"
                    "*) printf 'translated: '; cat \"${1#i=}\";;\n"
                    "esac\n"),
            true);
}

std::vector<std::string> StandInPipeline::runFiles() const {
  std::vector<std::string> names;
  for (const std::string& name : ListDirectory(run())) {
    bool data = false;
    for (std::string_view dataName : kPipelineDataFiles) data = data || name == dataName;
    if (!data) names.push_back(name);
  }
  return names;
}

RunResult StandInPipeline::runFrontEnd(const std::vector<std::string>& params,
                                       const std::string& input,
                                       std::vector<std::string> setEnv) const {
  RunRequest request;
  request.argv = {vindrer3()};
  request.argv.insert(request.argv.end(), params.begin(), params.end());
  request.directory = run();
  request.input = input;
  request.setEnv = std::move(setEnv);
  request.unsetEnv = {"COMSPEC"};
  return Run(request);
}

RunResult StandInPipeline::runBatch(const std::string& batchName) const {
  RunRequest request;
  // The name is joined to the switch as one parameter: a.bat becomes /Ca.bat.
  request.argv = {vincmd(), "/C" + batchName};
  request.directory = run();
  request.unsetEnv = {"COMSPEC"};
  return Run(request);
}

}  // namespace vin::testing
