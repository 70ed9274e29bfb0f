// The stages and their files: the text goes to parser's standard input, each stage's output is
// the next one's input file, and every stage's standard error is kept so that a failing stage
// can be named with what it said.
#include "gloss/pipeline_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/child_process.h"
#include "common/file_create.h"
#include "common/io_result.h"
#include "gloss/line_tables.h"
#include "gloss/unparsed_sentences.h"
#include "gloss/work_dir_sweep.h"

namespace vin::gloss {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kInputName = "vintemp.in";
constexpr const char* kTranslationName = "vintemp.out";
constexpr const char* kRecordsName = "vintemp.rec";
constexpr const char* kErrorName = "vintemp.err";
constexpr const char* kNodeTableName = "vintemp.g$1";
constexpr const char* kBracketedName = "vintemp.g$2";
constexpr const char* kFormattedName = "vintemp.g$3";
// treeform's own node file and text store, which nothing after it reads.
constexpr const char* kTreeformFiles[] = {"vintemp.g$a", "vintemp.g$b"};

// The node table read a line at a time: the text output needs only its sentences and words,
// and a book's table is many times the size of the text.
std::optional<TextSentences> readSentences(const std::string& path) {
  UnparsedSentences unparsed;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (size_t n = 1; std::getline(in, line); ++n) {
    // A book's table takes a while: a stop is seen on the way.
    if (n % 4096 == 0 && StopRequested()) return TextSentences();
    unparsed.addLine(line);
  }
  return unparsed.finish();
}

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
                     Deadline deadline) {
  StageResult result;
  std::string in = stage.input.empty() ? "/dev/null" : workDir + "/" + stage.input;
  std::string out = stage.output.empty() ? "/dev/null" : workDir + "/" + stage.output;
  std::string err = workDir + "/" + kErrorName;
  Descriptor inFd(::open(in.c_str(), O_RDONLY | O_CLOEXEC));
  Descriptor outFd(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  Descriptor errFd(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (inFd.get() < 0 || outFd.get() < 0 || errFd.get() < 0) {
    result.error = stage.program + " could not be started: " + std::strerror(errno);
    return result;
  }

  ChildSpec launch;
  launch.path = binDir + "/" + stage.program;
  launch.params = stage.params;
  launch.inputFd = inFd.get();
  launch.outputFd = outFd.get();
  launch.errorFd = errFd.get();
  launch.directory = workDir;
  launch.ownGroup = true;
  // The server blocks the stop signals in all its threads and ignores SIGPIPE; the programs
  // must inherit neither.
  launch.defaultStopSignals = true;

  pid_t pid = 0;
  int spawnError = StartChild(launch, pid);
  if (spawnError != 0) {
    result.error = stage.program + " could not be started: " + std::strerror(spawnError);
    return result;
  }
  ChildEnd end = WaitChild(pid, deadline, true);
  if (end.timedOut || end.stopped) {
    result.timedOut = end.timedOut;
    result.error = end.timedOut ? stage.program + " took too long and was stopped"
                                : stage.program + " was stopped";
  } else if (end.exited) {
    result.status = end.status;
  } else {
    result.error = stage.program + " ended by signal " + std::to_string(end.signal);
  }
  return result;
}

// Copies the work files into `keep`, each created fresh: whatever stands under a work file's
// name there, a planted link included, is replaced and never written through. Empty on
// success, else why not.
std::string keepWorkFiles(const std::string& dir, const std::string& keep) {
  std::error_code ec;
  fs::create_directories(keep, ec);
  if (ec) return ec.message();
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_symlink()) continue;
    std::string name = entry.path().filename().string();
    Descriptor fd(OpenFresh(keep + "/" + name, O_WRONLY));
    if (fd.get() < 0) return name + ": " + std::string(ErrorMessage(IOResult()));
    std::string bytes = readFile(entry.path().string());
    for (size_t at = 0; at < bytes.size();) {
      ssize_t n = ::write(fd.get(), bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return name + ": " + std::strerror(errno);
      at += static_cast<size_t>(n);
    }
  }
  return ec ? ec.message() : std::string();
}

// The first line a failed stage wrote, to name the cause.
std::string firstLine(const std::string& text) {
  size_t end = text.find_first_of("\r\n");
  return text.substr(0, end);
}

}  // namespace

WorkDir::WorkDir() {
  std::string pattern = workDirBase() + "/" + kWorkDirPattern;
  if (::mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  // The sweep at another run's start may hold the lock for a moment while it looks at this
  // directory, young and empty, and leaves it. The run waits for it: a run that went on
  // without its lock would look dead to the next sweep, which would remove its files.
  for (int tries = 0; tries < 2000; ++tries) {
    lock_.reset(lockWorkDir(path_));
    if (lock_.get() >= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::rmdir(path_.c_str());
  path_.clear();
}

WorkDir::~WorkDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // remove_all takes the links to the data files away, never what they point at.
  fs::remove_all(path_, ec);
}

PipelineOutput runPipeline(const InstallLayout& layout, const PipelineRequest& request) {
  PipelineOutput output;
  auto work = std::make_shared<WorkDir>();
  if (!work->ok()) {
    output.error = std::string("cannot make a work directory: ") + std::strerror(errno);
    return output;
  }
  const std::string& dir = work->path();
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
  // Kept work files are every stage's, dumps included; otherwise each file goes as soon as the
  // stage after it has read it, so that the disk holds little more than two stages' files.
  const bool keep = !options.keepWork.empty();
  std::vector<Stage> stages = {
      {"parser", {"-f", "-t"}, kInputName, kNodeTableName},
      {"treeform",
       {std::string("i=") + kNodeTableName, std::string("o=") + kBracketedName},
       "",
       ""},
      // brakit's own -n means no numbering lines.
      {"brakit", {kBracketedName, kFormattedName}, "", ""},
      {"lexon3",
       {std::string("i=") + kFormattedName, std::string("o=") + kTranslationName, "-"},
       "",
       ""},
  };
  if (!keep) stages[1].params.push_back("--no-dumps");
  if (!options.numbers) stages[2].params.push_back("-n");
  for (const std::string& flag : lexonFlags(options)) stages[3].params.push_back(flag);
  const bool records = request.wantAnalysis || request.recordsForText;
  if (records) stages[3].params.push_back(std::string("r=") + kRecordsName);
  if (options.lines) stages[0].params.push_back("-l");
  auto remove = [&](const char* name) {
    if (keep) return;
    std::error_code ec;
    fs::remove(dir + "/" + name, ec);
  };

  Deadline deadline;
  if (request.timeLimit.count() > 0) deadline = Clock::now() + request.timeLimit;
  bool ran = true;
  for (const Stage& stage : stages) {
    if (StopRequested()) {
      output.error = "the run was stopped";
      return output;
    }
    StageResult result = runStage(layout.binDir, dir, stage, deadline);
    std::string errors = readFile(dir + "/" + kErrorName);
    if (stage.program == "parser") {
      output.messages = errors;
      output.parserStatus = result.status;
    }
    bool failed = stage.program == "parser" ? result.status > 1 : result.status != 0;
    if (!result.error.empty()) {
      output.error = result.error;
      output.timedOut = result.timedOut;
    } else if (failed) {
      output.error = stage.program + " failed (exit status " + std::to_string(result.status) + ")";
      if (stage.program != "parser" && !errors.empty()) output.error += ": " + firstLine(errors);
    }
    if (stage.program == "parser" && output.error.empty() && options.lines) {
      JoinedTable joined = joinLineTables(readFile(dir + "/" + kNodeTableName));
      if (joined.error.empty() && !writeFile(dir + "/" + kNodeTableName, joined.table)) {
        joined.error = "cannot write the joined node table to the work directory";
      }
      output.error = joined.error;
    }
    // What a later step needs of a stage's input is taken before the file goes.
    if (stage.program == "treeform") {
      if (request.wantAnalysis) {
        output.nodeTable = readFile(dir + "/" + kNodeTableName);
      } else {
        output.sentences = readSentences(dir + "/" + kNodeTableName);
      }
      remove(kNodeTableName);
      for (const char* name : kTreeformFiles) remove(name);
    } else if (stage.program == "brakit") {
      if (request.wantAnalysis) output.bracketed = readFile(dir + "/" + kBracketedName);
      remove(kBracketedName);
    }
    if (!output.error.empty()) {
      ran = false;
      break;
    }
  }
  if (ran && request.wantAnalysis) {
    output.records = readFile(dir + "/" + kRecordsName);
    remove(kRecordsName);
  }

  if (StopRequested()) return output;
  if (keep) {
    std::string problem = keepWorkFiles(dir, options.keepWork);
    if (!problem.empty() && output.error.empty()) {
      output.error = "cannot keep the work files in " + options.keepWork + ": " + problem;
    }
  }
  if (!request.wantAnalysis) {
    output.formattedPath = dir + "/" + kFormattedName;
    output.translationPath = dir + "/" + kTranslationName;
    if (ran && request.recordsForText) output.recordsPath = dir + "/" + kRecordsName;
    output.work = std::move(work);
  }
  return output;
}

}  // namespace vin::gloss
