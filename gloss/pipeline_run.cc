// The stages and the pipes between them: the text goes into the parser's standard input, and
// each stage's standard output comes back to vingloss, which reads what it needs of it as it
// passes and forwards it to the next stage's standard input. Every stage's standard error is
// kept, so that a failing stage can be named with what it said.
#include "gloss/pipeline_run.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/child_process.h"
#include "common/file_create.h"
#include "common/io_result.h"
#include "gloss/line_splitter.h"
#include "gloss/line_tables.h"
#include "gloss/pipe_pump.h"
#include "gloss/unparsed_sentences.h"
#include "gloss/work_dir_sweep.h"

namespace vin::gloss {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The names of the stages' outputs, as --keep-work keeps them.
constexpr const char* kInputName = "vintemp.in";
constexpr const char* kTranslationName = "vintemp.out";
constexpr const char* kRecordsName = "vintemp.rec";
constexpr const char* kErrorName = "vintemp.err";
constexpr const char* kNodeTableName = "vintemp.g$1";
constexpr const char* kBracketedName = "vintemp.g$2";
constexpr const char* kFormattedName = "vintemp.g$3";

// A stage's input waiting in vingloss beyond this is not added to: the stage before it waits
// on its full pipe instead, so that a slow stage holds little of a book here.
constexpr size_t kForwardHeld = size_t{1} << 18;

enum StageIndex { kParser, kTreeform, kBrakit, kLexon, kStageCount };
constexpr std::array<const char*, kStageCount> kPrograms = {"parser", "treeform", "brakit",
                                                            "lexon3"};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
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
    if (!writeAll(fd.get(), readFile(entry.path().string()))) {
      return name + ": " + std::strerror(errno);
    }
  }
  return ec ? ec.message() : std::string();
}

// The first line a failed stage wrote, to name the cause.
std::string firstLine(const std::string& text) {
  size_t end = text.find_first_of("\r\n");
  return text.substr(0, end);
}

struct Pipe {
  Descriptor read, write;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read.reset(fds[0]);
    write.reset(fds[1]);
    return true;
  }
};

// One run: the stages, the pump between them and what is read on the way.
class Run {
 public:
  Run(const InstallLayout& layout, const PipelineRequest& request, const std::string& dir,
      PipelineOutput& output)
      : layout_(layout),
        request_(request),
        options_(request.options),
        dir_(dir),
        output_(output),
        analysis_(request.analysis),
        text_(analysis_ != nullptr ? std::string_view() : request.text),
        unknown_(text_) {}

  void go();
  const std::string& keepProblem() const { return keepProblem_; }
  // The standard error of the last stage started, as the work directory held it.
  std::string keepErrors(const std::string& keep) {
    for (int i = kStageCount - 1; i >= 0; --i) {
      if (!stages_[i].started) continue;
      Descriptor fd(OpenFresh(keep + "/" + kErrorName, O_WRONLY));
      if (fd.get() < 0 || !writeAll(fd.get(), stages_[i].errors)) {
        return std::string(kErrorName) + ": " + std::string(ErrorMessage(IOResult()));
      }
      break;
    }
    return {};
  }

 private:
  struct Stage {
    std::vector<std::string> params;
    pid_t pid = 0;
    bool started = false, reaped = false;
    ChildEnd end;
    int outputsOpen = 0;
    std::string errors;
    size_t input = SIZE_MAX;  // its sink in the pump
  };

  bool start(int index, int inputFd);
  size_t startWithPipe(int index);
  bool outputEnded(int index);
  bool failed(int index);
  void stopAll();
  bool keepOpen(const char* name, Descriptor& fd);
  void keep(Descriptor& fd, const char* name, std::string_view bytes);
  bool forwardTable(std::string_view bytes);
  bool tableEnded();
  bool bracketedBytes(std::string_view bytes);
  bool bracketedEnded();
  bool formattedBytes(std::string_view bytes);
  bool maybeWriteParse();
  // What the analysis says; false (the output could not be written) ends the run.
  bool analysed(bool ok) {
    if (!ok) output_.outputFailed = true;
    return ok;
  }

  const InstallLayout& layout_;
  const PipelineRequest& request_;
  const GlossOptions& options_;
  const std::string& dir_;
  PipelineOutput& output_;
  AnalysisStream* analysis_;
  std::string_view text_;
  Deadline deadline_;
  PipePump pump_;
  std::array<Stage, kStageCount> stages_;
  bool keepWork_ = false;
  std::string keepProblem_;
  Descriptor keepTable_, keepBracketed_, keepFormatted_, keepTranslation_, keepRecords_;
  LineSplitter tableLines_, joinedLines_, recordLines_;
  LineTableJoiner joiner_;
  UnparsedSentences sentences_;
  UnknownWordFinder unknown_;
  std::string formatted_;
  bool parseWritten_ = false;
  bool translation_ = true;
};

bool Run::keepOpen(const char* name, Descriptor& fd) {
  if (!keepWork_) return true;
  fd.reset(OpenFresh(options_.keepWork + "/" + name, O_WRONLY));
  if (fd.get() < 0 && keepProblem_.empty()) {
    keepProblem_ = std::string(name) + ": " + std::string(ErrorMessage(IOResult()));
  }
  return true;
}

void Run::keep(Descriptor& fd, const char* name, std::string_view bytes) {
  if (fd.get() < 0) return;
  if (!writeAll(fd.get(), bytes)) {
    if (keepProblem_.empty()) keepProblem_ = std::string(name) + ": " + std::strerror(errno);
    fd.reset(-1);
  }
}

bool Run::start(int index, int inputFd) {
  Stage& stage = stages_[index];
  Pipe out, err, records;
  if (!out.open() || !err.open()) {
    output_.error =
        std::string(kPrograms[index]) + " could not be started: " + std::strerror(errno);
    return false;
  }
  ChildSpec launch;
  launch.path = layout_.binDir + "/" + kPrograms[index];
  launch.params = stage.params;
  launch.inputFd = inputFd;
  launch.outputFd = out.write.get();
  launch.errorFd = err.write.get();
  if (index == kLexon) {
    if (!records.open()) {
      output_.error = std::string("lexon3 could not be started: ") + std::strerror(errno);
      return false;
    }
    launch.extraFd = records.write.get();
    launch.extraFdNumber = 3;
  }
  launch.directory = dir_;
  launch.ownGroup = true;
  // The server blocks the stop signals in all its threads and ignores SIGPIPE; the programs
  // must inherit neither.
  launch.defaultStopSignals = true;
  int spawnError = StartChild(launch, stage.pid);
  if (spawnError != 0) {
    output_.error =
        std::string(kPrograms[index]) + " could not be started: " + std::strerror(spawnError);
    return false;
  }
  stage.started = true;
  // Our copies of the stage's ends go, so that its end is seen as the end of its pipes.
  out.write.reset(-1);
  err.write.reset(-1);
  records.write.reset(-1);
  stage.outputsOpen = index == kLexon ? 3 : 2;

  PipePump::OnBytes onOut;
  PipePump::Ready ready;
  PipePump::OnEnd onOutEnd;
  switch (index) {
    case kParser:
      onOut = [this](std::string_view bytes) {
        if (!options_.lines) return forwardTable(bytes);
        return tableLines_.add(bytes, [this](std::string_view line) {
          std::string joined;
          if (!joiner_.add(line, joined)) {
            output_.error = joiner_.error();
            return false;
          }
          return forwardTable(joined);
        });
      };
      ready = [this] { return pump_.pending(stages_[kTreeform].input) < kForwardHeld; };
      onOutEnd = [this] { return tableEnded() && outputEnded(kParser); };
      break;
    case kTreeform:
      onOut = [this](std::string_view bytes) { return bracketedBytes(bytes); };
      ready = [this] { return pump_.pending(stages_[kBrakit].input) < kForwardHeld; };
      onOutEnd = [this] { return bracketedEnded() && outputEnded(kTreeform); };
      break;
    case kBrakit:
      onOut = [this](std::string_view bytes) { return formattedBytes(bytes); };
      // The formatted parse is kept whole for the text output, and lexon3 takes it from there;
      // otherwise lexon3's translation and records are never held up, so it keeps taking its
      // input, and brakit waits while lexon3 has much of it to take.
      if (request_.textOutput == nullptr) {
        ready = [this] { return pump_.pending(stages_[kLexon].input) < kForwardHeld; };
      }
      onOutEnd = [this] {
        pump_.close(stages_[kLexon].input);
        return outputEnded(kBrakit) && maybeWriteParse();
      };
      break;
    default:
      onOut = [this](std::string_view bytes) {
        keep(keepTranslation_, kTranslationName, bytes);
        if (request_.textOutput == nullptr || !parseWritten_ || !translation_) return true;
        if (request_.textOutput->translation(bytes)) return true;
        output_.outputFailed = true;
        return false;
      };
      // The translation follows the parse in the text output.
      if (request_.textOutput != nullptr) ready = [this] { return parseWritten_; };
      onOutEnd = [this] {
        if (request_.textOutput != nullptr && translation_ && !request_.textOutput->end()) {
          output_.outputFailed = true;
          return false;
        }
        return outputEnded(kLexon);
      };
      break;
  }
  pump_.addSource(out.read.get(), std::move(onOut), std::move(onOutEnd), std::move(ready));
  out.read.release();
  pump_.addSource(
      err.read.get(),
      [&stage](std::string_view bytes) {
        stage.errors += bytes;
        return true;
      },
      [this, index] { return outputEnded(index); });
  err.read.release();
  if (index == kLexon) {
    pump_.addSource(
        records.read.get(),
        [this](std::string_view bytes) {
          keep(keepRecords_, kRecordsName, bytes);
          if (analysis_ != nullptr) return analysed(analysis_->recordBytes(bytes));
          return recordLines_.add(bytes, [this](std::string_view line) {
            unknown_.addRecord(line);
            return true;
          });
        },
        [this] {
          if (analysis_ != nullptr) {
            if (!analysed(analysis_->recordsEnded())) return false;
          } else {
            recordLines_.finish([this](std::string_view line) {
              unknown_.addRecord(line);
              return true;
            });
          }
          return outputEnded(kLexon);
        },
        // Until the parse is whole the analysis holds only a little of the records.
        [this] { return analysis_ == nullptr || analysis_->wantsRecords(); });
    records.read.release();
  }
  return true;
}

size_t Run::startWithPipe(int index) {
  Pipe in;
  if (!in.open()) {
    output_.error =
        std::string(kPrograms[index]) + " could not be started: " + std::strerror(errno);
    return SIZE_MAX;
  }
  if (!start(index, in.read.get())) return SIZE_MAX;
  in.read.reset(-1);
  size_t sink = pump_.addSink(in.write.get());
  in.write.release();
  stages_[index].input = sink;
  return sink;
}

bool Run::forwardTable(std::string_view bytes) {
  pump_.push(stages_[kTreeform].input, bytes);
  keep(keepTable_, kNodeTableName, bytes);
  if (analysis_ != nullptr) return analysed(analysis_->tableBytes(bytes));
  return joinedLines_.add(bytes, [this](std::string_view line) {
    sentences_.addLine(line);
    return true;
  });
}

bool Run::tableEnded() {
  if (options_.lines) {
    std::string joined;
    tableLines_.finish([&](std::string_view line) { return joiner_.add(line, joined); });
    if (!joiner_.finish(joined)) {
      output_.error = joiner_.error();
      return false;
    }
    if (!forwardTable(joined)) return false;
  }
  if (analysis_ != nullptr) {
    // The analysis reads the table whole once treeform has it, while treeform works.
    pump_.close(stages_[kTreeform].input, [this] { return analysed(analysis_->tableEnded()); });
    return true;
  }
  joinedLines_.finish([this](std::string_view line) {
    sentences_.addLine(line);
    return true;
  });
  output_.sentences = sentences_.finish();
  pump_.close(stages_[kTreeform].input);
  return true;
}

bool Run::bracketedBytes(std::string_view bytes) {
  pump_.push(stages_[kBrakit].input, bytes);
  keep(keepBracketed_, kBracketedName, bytes);
  return analysis_ == nullptr || analysed(analysis_->bracketedBytes(bytes));
}

bool Run::bracketedEnded() {
  pump_.close(stages_[kBrakit].input);
  return analysis_ == nullptr || analysed(analysis_->bracketedEnded());
}

bool Run::formattedBytes(std::string_view bytes) {
  keep(keepFormatted_, kFormattedName, bytes);
  if (request_.textOutput != nullptr) {
    formatted_ += bytes;  // lexon3's input shares it
  } else {
    pump_.push(stages_[kLexon].input, bytes);
  }
  return true;
}

// The parse part of the text output goes once the parse is whole and every stage before
// lexon3 has ended well.

bool Run::maybeWriteParse() {
  if (request_.textOutput == nullptr || parseWritten_) return true;
  for (int i = kParser; i <= kBrakit; ++i) {
    if (!stages_[i].reaped) return true;
  }
  if (!request_.textOutput->parse(output_, formatted_, translation_)) {
    output_.outputFailed = true;
    return false;
  }
  parseWritten_ = true;
  return true;
}

// A stage whose outputs have all ended has ended, or is about to: it is reaped, and one that
// failed ends the run.
bool Run::outputEnded(int index) {
  Stage& stage = stages_[index];
  if (--stage.outputsOpen > 0) return true;
  stage.end = WaitChild(stage.pid, deadline_, true);
  stage.reaped = true;
  if (index == kParser) {
    output_.messages = stage.errors;
    output_.parserStatus = stage.end.exited ? stage.end.status : -1;
  }
  if (failed(index)) return false;
  if (index == kParser && analysis_ != nullptr &&
      !analysed(analysis_->messagesRead(readParseMessages(output_.messages)))) {
    return false;
  }
  return index == kLexon || maybeWriteParse();
}

bool Run::failed(int index) {
  const Stage& stage = stages_[index];
  const ChildEnd& end = stage.end;
  std::string program = kPrograms[index];
  if (end.timedOut || end.stopped) {
    output_.timedOut = end.timedOut;
    output_.error =
        end.timedOut ? program + " took too long and was stopped" : program + " was stopped";
    return true;
  }
  if (!end.exited) {
    output_.error = program + " ended by signal " + std::to_string(end.signal);
    return true;
  }
  bool bad = index == kParser ? end.status > 1 : end.status != 0;
  if (!bad) return false;
  output_.error = program + " failed (exit status " + std::to_string(end.status) + ")";
  if (index != kParser && !stage.errors.empty()) output_.error += ": " + firstLine(stage.errors);
  return true;
}

void Run::stopAll() {
  for (Stage& stage : stages_) {
    if (stage.started && !stage.reaped) KillChild(stage.pid);
  }
  for (Stage& stage : stages_) {
    if (stage.started && !stage.reaped) {
      stage.end = WaitChild(stage.pid, std::nullopt, false);
      stage.reaped = true;
    }
  }
}

void Run::go() {
  if (request_.timeLimit.count() > 0) deadline_ = Clock::now() + request_.timeLimit;
  keepWork_ = !options_.keepWork.empty();
  if (keepWork_) {
    std::error_code ec;
    fs::create_directories(options_.keepWork, ec);
    if (ec) keepProblem_ = ec.message();
    Descriptor in;
    keepOpen(kInputName, in);
    keep(in, kInputName, request_.text);
    keepOpen(kNodeTableName, keepTable_);
    keepOpen(kBracketedName, keepBracketed_);
    keepOpen(kFormattedName, keepFormatted_);
    keepOpen(kTranslationName, keepTranslation_);
    keepOpen(kRecordsName, keepRecords_);
  }

  stages_[kParser].params = {"-f", "-t"};
  if (options_.lines) stages_[kParser].params.push_back("-l");
  // Kept work files are every stage's, treeform's dumps and own files included; otherwise
  // treeform keeps its node file and text store in memory and writes no file.
  stages_[kTreeform].params = {"i=-", "o=/dev/fd/1"};
  if (!keepWork_) {
    stages_[kTreeform].params.push_back("--no-dumps");
    stages_[kTreeform].params.push_back("--in-memory");
  }
  stages_[kBrakit].params = {"-", "-"};
  // brakit's own -n means no numbering lines.
  if (!options_.numbers) stages_[kBrakit].params.push_back("-n");
  stages_[kLexon].params = {"-"};
  for (const std::string& flag : lexonFlags(options_)) stages_[kLexon].params.push_back(flag);
  stages_[kLexon].params.push_back("r=/dev/fd/3");

  // Every stage starts at once.
  bool started = startWithPipe(kParser) != SIZE_MAX && startWithPipe(kTreeform) != SIZE_MAX &&
                 startWithPipe(kBrakit) != SIZE_MAX && startWithPipe(kLexon) != SIZE_MAX;
  if (!started) {
    stopAll();
    return;
  }
  pump_.share(stages_[kParser].input, &request_.text);
  pump_.close(stages_[kParser].input);
  if (request_.textOutput != nullptr) pump_.share(stages_[kLexon].input, &formatted_);

  PipePump::End end = pump_.run(deadline_);
  if (end != PipePump::End::kDone) {
    if (output_.error.empty() && !output_.outputFailed) {
      // Named by the first stage still running: the one the run waits for.
      std::string program = "the run";
      for (int i = 0; i < kStageCount; ++i) {
        if (stages_[i].started && !stages_[i].reaped) {
          program = kPrograms[i];
          break;
        }
      }
      if (end == PipePump::End::kTimedOut) {
        output_.timedOut = true;
        output_.error = program + " took too long and was stopped";
      } else if (end == PipePump::End::kStopped) {
        output_.error = program + " was stopped";
      } else {
        output_.error = std::string("the pipes to the stages failed: ") + std::strerror(errno);
      }
    }
    stopAll();
    return;
  }
  stopAll();
  if (analysis_ == nullptr) output_.unknown = unknown_.finish();
}

}  // namespace

PipelineOutput runPipeline(const InstallLayout& layout, const PipelineRequest& request) {
  PipelineOutput output;
  const std::string& keep = request.options.keepWork;
  // With every stage on pipes no stage writes a file: they run in the data directory itself,
  // where they find their data, and a run makes no file at all. --keep-work's dumps and
  // treeform's own files need a private directory with links to the data.
  std::optional<WorkDir> work;
  std::string dir = layout.dataDir;
  if (!keep.empty()) {
    work.emplace();
    if (!work->ok()) {
      output.error = std::string("cannot make a work directory: ") + std::strerror(errno);
      return output;
    }
    dir = work->path();
    for (const std::string& name : kDataFileNames) {
      std::error_code ec;
      fs::create_symlink(layout.dataDir + "/" + name, dir + "/" + name, ec);
      if (ec) {
        output.error = "cannot link data file " + name + ": " + ec.message();
        return output;
      }
    }
  }
  // A stage that leaves before it has read all it was sent is told by its own end, not by a
  // signal that would end us.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &saved);
  Run run(layout, request, dir, output);
  run.go();
  ::sigaction(SIGPIPE, &saved, nullptr);
  if (!keep.empty() && !StopRequested()) {
    std::string problem = run.keepProblem();
    if (problem.empty()) problem = keepWorkFiles(dir, keep);
    if (problem.empty()) problem = run.keepErrors(keep);
    if (!problem.empty() && output.error.empty()) {
      output.error = "cannot keep the work files in " + keep + ": " + problem;
    }
  }
  return output;
}

}  // namespace vin::gloss
