// vingloss: the pipeline as one command for scripts and people. Reads the command line, finds
// the programs and data, glosses every input and writes the chosen output; it alone decides the
// exit status: 0 all text parsed, 1 some did not, 2 a usage or file error.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/child_process.h"
#include "common/file_create.h"
#include "common/io_result.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "gloss/define_command.h"
#include "gloss/gloss_options.h"
#include "gloss/gloss_run.h"
#include "gloss/html_output.h"
#include "gloss/input_text.h"
#include "gloss/install_layout.h"
#include "gloss/prompt.h"
#include "gloss/work_dir_sweep.h"
#ifdef VIN_GLOSS_JSON
#include "gloss/json_output.h"
#endif
#ifdef VIN_GLOSS_SERVE
#include "gloss/web_server.h"
#endif

namespace {

using namespace vin::gloss;

constexpr int kStatusClean = 0;
constexpr int kStatusParseErrors = 1;
constexpr int kStatusTrouble = 2;

volatile std::sig_atomic_t gSignal = 0;

// Outside the pipeline's stages nothing of the run is left to undo but a pending output, so the
// stop ends us at once: the analysis and the writing of a large text take seconds.
void onStopSignal(int signal) {
  gSignal = signal;
  vin::RequestStop();
  if (!PipelineRunning()) {
    vin::AbandonPendingFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// Without SA_RESTART, so that a read or open waiting for input returns at the signal.
void installStopHandlers() {
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The inputs glossed so far hold their work directories until their output is written; they
// are let go before a signal ends the run, so that no directory is left behind.
std::vector<vin::gloss::GlossedInput>* gHeldInputs = nullptr;

// Ends as the signal would have ended us, once the work directory is gone.
[[noreturn]] void endBySignal() {
  if (gHeldInputs != nullptr) gHeldInputs->clear();
  vin::AbandonPendingFiles();
  int signal = gSignal != 0 ? gSignal : SIGINT;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

void complain(const std::string& text) { std::cerr << "vingloss: " << printable(text) << "\n"; }

// Writes everything, a piece at a time so that a stop is seen while a large output goes out:
// the program ends then, unless a run is under way, which must first clear its stages away
// (the write fails and the run ends).
bool writeAll(int fd, std::string_view bytes) {
  constexpr size_t kPiece = size_t{1} << 16;
  for (size_t at = 0; at < bytes.size();) {
    if (vin::StopRequested()) {
      if (vin::gloss::PipelineRunning()) return false;
      endBySignal();
    }
    ssize_t n = ::write(fd, bytes.data() + at, std::min(kPiece, bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

// Help and version go to standard output too, and a failed write there is a failed run.
int printed(const std::string& text) {
  std::cout << text;
  std::cout.flush();
  if (!std::cout) {
    complain("cannot write to standard output");
    return kStatusTrouble;
  }
  return kStatusClean;
}

// The dictionary at hand, from the data directory; a page is still made without it.
bool loadAtHand(const InstallLayout& layout, vin::Definitions& definitions) {
  std::string error = vin::loadDefinitions(
      layout.dataDir + "/" + std::string(vin::kDefinitionFileName), definitions);
  if (!error.empty()) complain(error);
  return error.empty();
}

// The entries of the words asked for; a word no dictionary holds is named on standard error.
int defineWords(const InstallLayout& layout, const GlossOptions& options, std::string& out) {
  vin::Definitions definitions;
  if (!loadAtHand(layout, definitions)) return kStatusTrouble;
  int status = kStatusClean;
  for (const std::string& word : options.files) {
    std::string text = defineText(definitions, word);
    if (text.empty()) {
      complain("word \"" + word + "\" is not in the dictionaries");
      status = kStatusParseErrors;
      continue;
    }
    if (!out.empty()) out += "\n";
    for (std::string_view line : vin::SplitLines(text)) {
      out += printable(line);
      out += "\n";
    }
  }
  return status;
}

// Why -o must not name this file, empty when it may: the output replaces its target, and an
// input or a data file replaced is lost, or breaks every later run.
std::string outputRefusal(const GlossOptions& options, const InstallLayout& layout) {
  for (const std::string& file : options.files) {
    if (file != "-" && vin::SameFile(file, options.output)) {
      return "output file " + options.output + " is the input file and would overwrite it";
    }
  }
  std::vector<std::string> guarded = kDataFileNames;
  guarded.push_back("vinhelp.txt");
  for (const std::string& name : guarded) {
    if (vin::SameFile(layout.dataDir + "/" + name, options.output)) {
      return "output file " + options.output +
             " is one of the system's data files and would overwrite it";
    }
  }
  return {};
}

// Standard output, or the -o file replaced only when it is whole.
bool written(const GlossOptions& options, const std::string& out) {
  if (vin::StopRequested()) endBySignal();
  if (options.output.empty()) {
    std::cout.flush();
    if (!writeAll(STDOUT_FILENO, out)) {
      complain("cannot write to standard output");
      return false;
    }
    return true;
  }
  vin::PendingFile file;
  bool done = file.open(options.output) && writeAll(file.fd(), out) && file.commit();
  if (!done) {
    int code = vin::IOResult();
    complain("cannot write " + options.output +
             (code != 0 ? ": " + std::string(vin::ErrorMessage(code)) : std::string()));
    return false;
  }
  return true;
}

int run(const std::vector<std::string>& params) {
  OptionsResult read = readGlossOptions(params);
  if (!read.error.empty()) {
    complain(read.error);
    std::cerr << kGlossUsageLine << "Try 'vingloss --help' for more information.\n";
    return kStatusTrouble;
  }
  GlossOptions& options = read.options;
  if (options.help) return printed(kGlossUsage);
  if (options.version) return printed(vin::VersionLine("vingloss") + "\n");
  // What a killed run left behind goes before this run makes its own.
  sweepStaleWorkDirs(workDirBase());
  InstallLayout layout = findLayout(std::getenv("VINDRER_DATA"), ownDirectory());
  if (!layout.error.empty()) {
    complain(layout.error);
    return kStatusTrouble;
  }
#ifndef VIN_GLOSS_JSON
  if (options.kind == OutputKind::kJson) {
    complain("this vingloss was built without --json (it needs nlohmann-json)");
    return kStatusTrouble;
  }
#endif
  if (options.kind == OutputKind::kServe) {
    if (!options.files.empty() || !options.output.empty()) {
      complain("--serve takes its texts from the page, not from files or -o");
      return kStatusTrouble;
    }
#ifdef VIN_GLOSS_SERVE
    return serve(layout, options) ? kStatusClean : kStatusTrouble;
#else
    complain("this vingloss was built without --serve");
    return kStatusTrouble;
#endif
  }

  installStopHandlers();
  if (options.kind != OutputKind::kDefine && options.files.empty() &&
      wantsPrompt(options, ::isatty(STDIN_FILENO) == 1)) {
    int status = runPrompt(layout, options);
    if (vin::StopRequested()) endBySignal();
    return status;
  }
  if (options.files.empty()) options.files.push_back("-");
  if (!options.output.empty()) {
    GlossOptions checked = options;
    // The words to look up are no files.
    if (options.kind == OutputKind::kDefine) checked.files.clear();
    std::string refusal = outputRefusal(checked, layout);
    if (!refusal.empty()) {
      complain(refusal + "; nothing was run");
      return kStatusTrouble;
    }
  }
  int status = kStatusClean;
  std::string out;
  if (options.kind == OutputKind::kDefine) {
    status = defineWords(layout, options, out);
    if (status == kStatusTrouble) return status;
    return written(options, out) ? status : kStatusTrouble;
  }
  std::vector<GlossedInput> inputs;
  gHeldInputs = &inputs;
  // The text output and the JSON are written as each run makes them: a book's translation or
  // JSON is never held.
  const bool text = options.kind == OutputKind::kText;
#ifdef VIN_GLOSS_JSON
  const bool json = options.kind == OutputKind::kJson;
#else
  const bool json = false;
#endif
  const bool html = options.kind == OutputKind::kHtml;
  vin::PendingFile textFile;
  int textFd = STDOUT_FILENO;
  std::cout.flush();
  if (!options.output.empty()) {
    if (!textFile.open(options.output)) {
      int code = vin::IOResult();
      complain("cannot write " + options.output +
               (code != 0 ? ": " + std::string(vin::ErrorMessage(code)) : std::string()));
      return kStatusTrouble;
    }
    textFd = textFile.fd();
  }
  auto cannotWrite = [&] {
    if (vin::StopRequested()) endBySignal();
    // As a program that writes to a closed pipe ends.
    if (errno == EPIPE && options.output.empty()) {
      std::signal(SIGPIPE, SIG_DFL);
      std::raise(SIGPIPE);
    }
    int code = vin::IOResult();
    complain(options.output.empty()
                 ? std::string("cannot write to standard output")
                 : "cannot write " + options.output +
                       (code != 0 ? ": " + std::string(vin::ErrorMessage(code)) : std::string()));
    return kStatusTrouble;
  };
  OutputSink output = [&](std::string_view piece) { return writeAll(textFd, piece); };
#ifdef VIN_GLOSS_JSON
  std::optional<JsonDocument> document;
  if (json) {
    document.emplace(output);
    if (!document->begin()) return cannotWrite();
  }
#endif
  // The page's layout for a text of more than a few sentences is known once the first input
  // that makes them so many begins: the inputs before it, a few sentences in all, are held
  // until then, and every later one is written as its sentences come.
  vin::Definitions definitions;
  std::optional<HtmlDocument> page;
  HtmlLayout pageChoice = options.layout == 'b'   ? HtmlLayout::kBoxes
                          : options.layout == 'r' ? HtmlLayout::kReading
                                                  : HtmlLayout::kAuto;
  bool pageBegun = false;
  size_t heldSentences = 0;
  const bool headings = options.files.size() > 1;
  auto beginPage = [&](HtmlLayout chosen) {
    pageBegun = true;
    if (!page->begin(chosen)) return false;
    for (const GlossedInput& held : inputs) {
      if (!page->input(held, headings)) return false;
    }
    inputs.clear();
    return true;
  };
  if (html) {
    bool atHand = loadAtHand(layout, definitions);
    page.emplace(
        HtmlSettings{options.terminators, "", "", atHand ? &definitions : nullptr, pageChoice},
        output);
    if (pageChoice != HtmlLayout::kAuto && !beginPage(pageChoice)) return cannotWrite();
  }
  for (size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    InputText read = readInputText(file);
    if (read.stopped) endBySignal();
    if (!read.problem.empty()) {
      complain("cannot read " + file + ": " + read.problem);
      status = kStatusTrouble;
      continue;
    }
    GlossOptions fileOptions = options;
    // Several inputs keep their work files apart.
    if (!options.keepWork.empty() && options.files.size() > 1) {
      fileOptions.keepWork += "/" + std::to_string(i + 1);
    }
    std::string name = file == "-" ? "<stdin>" : file;
    std::string header = options.files.size() > 1 ? "==> " + name + " <==\n" : std::string();
    OutputSink sink = [&](std::string_view piece) {
      if (!header.empty() && !writeAll(textFd, header)) return false;
      header.clear();
      return writeAll(textFd, piece);
    };
    SentenceOutput sentences;
    SentencesBegin begin;
#ifdef VIN_GLOSS_JSON
    if (json) {
      sentences = [&](GlossSentence& sentence, std::vector<GlossWord>& words,
                      const std::vector<ParseMessage>& messages) {
        return document->sentence(name, sentence, words, sentence.firstWord, messages);
      };
    }
#endif
    // On the page: written as they come once the layout is known, else kept for later.
    Analysis kept;
    bool onPage = false;
    std::string earlyProblem;
    size_t sentenceCount = 0, written = 0;
    if (html) {
      begin = [&](size_t count, std::string_view problem) {
        sentenceCount = count;
        if (!pageBegun && heldSentences + count > kBoxedSentenceLimit &&
            !beginPage(HtmlLayout::kReading)) {
          return false;
        }
        if (!pageBegun) return true;
        onPage = true;
        earlyProblem = problem;
        return page->inputBegin(name, headings) && (problem.empty() || page->problem(problem));
      };
      sentences = [&, keep = collectSentences(kept)](GlossSentence& sentence,
                                                     std::vector<GlossWord>& words,
                                                     const std::vector<ParseMessage>& messages) {
        if (!onPage) return keep(sentence, words, messages);
        ++written;
        return page->sentence(name, sentence, words, sentence.firstWord, messages);
      };
    }
    // The text goes to the run: a book is held once.
    GlossedInput input = glossText(layout, name, std::move(read.text), fileOptions,
                                   std::chrono::milliseconds(0), text ? &sink : nullptr,
                                   json || html ? &sentences : nullptr, html ? &begin : nullptr);
    if (vin::StopRequested()) {
      input = GlossedInput();
      endBySignal();
    }
    std::cerr << diagnostics(input);
    if (input.output.outputFailed) return cannotWrite();
    if (!input.output.error.empty()) {
      complain(input.name + ": " + input.output.error);
      status = kStatusTrouble;
      continue;
    }
    // An input with no output still has its header.
    if (text && !header.empty() && !sink("")) return cannotWrite();
    bool fault = input.output.parserStatus != 0 || (options.strict && unknownWords(input) > 0);
    if (fault && status == kStatusClean) status = kStatusParseErrors;
#ifdef VIN_GLOSS_JSON
    if (json && !document->inputDone(input.name, input.analysis.problem)) return cannotWrite();
#endif
    if (onPage) {
      // A problem found only as the sentences were read follows them.
      const std::string& late = input.analysis.problem;
      if ((!late.empty() && late != earlyProblem && !page->problem(late)) ||
          !page->inputEnd(written == 0)) {
        return cannotWrite();
      }
    } else if (html) {
      kept.messages = std::move(input.analysis.messages);
      kept.problem = std::move(input.analysis.problem);
      kept.strings = input.analysis.strings;
      input.analysis = std::move(kept);
      input.unknown.clear();
      heldSentences += sentenceCount;
      inputs.push_back(std::move(input));
    }
  }
  if (vin::StopRequested()) endBySignal();
#ifdef VIN_GLOSS_JSON
  if (json && !document->end()) return cannotWrite();
#endif
  if (html) {
    if (!pageBegun && !beginPage(pageLayout(HtmlLayout::kAuto, heldSentences))) {
      return cannotWrite();
    }
    if (!page->end()) return cannotWrite();
  }
  // A run that could not read one of its inputs leaves the previous output as it was.
  if (textFile.isOpen() && status != kStatusTrouble && !textFile.commit()) return cannotWrite();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> params(argv + 1, argv + argc);
  return run(params);
}
