// vingloss: the pipeline as one command for scripts and people. Reads the command line, finds
// the programs and data, glosses every input and writes the chosen output; it alone decides the
// exit status: 0 all text parsed, 1 some did not, 2 a usage or file error.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "common/text.h"
#include "common/version.h"
#include "gloss/define_command.h"
#include "gloss/gloss_options.h"
#include "gloss/gloss_run.h"
#include "gloss/html_output.h"
#include "gloss/install_layout.h"
#include "gloss/prompt.h"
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

void onStopSignal(int signal) {
  gSignal = signal;
  vin::RequestStop();
}

void installStopHandlers() {
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Ends as the signal would have ended us, once the work directory is gone.
[[noreturn]] void endBySignal() {
  int signal = gSignal != 0 ? gSignal : SIGINT;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

void complain(const std::string& text) { std::cerr << "vingloss: " << printable(text) << "\n"; }

// The dictionary at hand, from the data directory; a page is still made without it.
bool loadAtHand(const InstallLayout& layout, vin::Definitions& definitions) {
  std::string error =
      vin::loadDefinitions(layout.dataDir + "/" + std::string(vin::kDefinitionFileName), definitions);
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

// Empty when the whole input was read, else why it could not be.
std::string readInput(const std::string& file, std::string& text) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return {};
  }
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "it is a directory";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "no such file, or it may not be read";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return in.bad() ? "it could not be read to its end" : "";
}

bool writeOutput(const GlossOptions& options, const std::string& out) {
  if (options.output.empty()) {
    std::cout << out;
    std::cout.flush();
    if (!std::cout) {
      complain("cannot write to standard output");
      return false;
    }
    return true;
  }
  std::ofstream file(options.output, std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) {
    complain("cannot write " + options.output);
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
  if (options.help) {
    std::cout << kGlossUsage;
    return kStatusClean;
  }
  if (options.version) {
    std::cout << vin::VersionLine("vingloss") << "\n";
    return kStatusClean;
  }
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
    complain("this vingloss was built without --serve (it needs cpp-httplib)");
    return kStatusTrouble;
#endif
  }

  int status = kStatusClean;
  std::string out;
  if (options.kind == OutputKind::kDefine) {
    status = defineWords(layout, options, out);
    if (status == kStatusTrouble) return status;
    return writeOutput(options, out) ? status : kStatusTrouble;
  }

  installStopHandlers();
  if (wantsPrompt(options, ::isatty(STDIN_FILENO) == 1)) {
    status = runPrompt(layout, options);
    if (vin::StopRequested()) endBySignal();
    return status;
  }
  if (options.files.empty()) options.files.push_back("-");
  std::vector<GlossedInput> inputs;
  for (size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    std::string text;
    std::string problem = readInput(file, text);
    if (!problem.empty()) {
      complain("cannot read " + file + ": " + problem);
      status = kStatusTrouble;
      continue;
    }
    GlossOptions fileOptions = options;
    // Several inputs keep their work files apart.
    if (!options.keepWork.empty() && options.files.size() > 1) {
      fileOptions.keepWork += "/" + std::to_string(i + 1);
    }
    GlossedInput input = glossText(layout, file == "-" ? "<stdin>" : file, text, fileOptions);
    if (vin::StopRequested()) endBySignal();
    std::cerr << diagnostics(input);
    if (!input.output.error.empty()) {
      complain(input.name + ": " + input.output.error);
      status = kStatusTrouble;
      continue;
    }
    bool fault = input.output.parserStatus != 0 || (options.strict && unknownWords(input) > 0);
    if (fault && status == kStatusClean) status = kStatusParseErrors;
    inputs.push_back(std::move(input));
  }

  if (options.kind == OutputKind::kText) {
    for (const GlossedInput& input : inputs) {
      if (options.files.size() > 1) out += "==> " + input.name + " <==\n";
      out += textOutput(input);
    }
#ifdef VIN_GLOSS_JSON
  } else if (options.kind == OutputKind::kJson) {
    out = jsonOutput(inputs);
#endif
  } else {
    vin::Definitions definitions;
    bool atHand = loadAtHand(layout, definitions);
    HtmlLayout layout = options.layout == 'b'   ? HtmlLayout::kBoxes
                        : options.layout == 'r' ? HtmlLayout::kReading
                                                : HtmlLayout::kAuto;
    out = htmlPage(inputs, {options.terminators, "", "", atHand ? &definitions : nullptr, layout});
  }
  return writeOutput(options, out) ? status : kStatusTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> params(argv + 1, argv + argc);
  return run(params);
}
