// The formatter's run: the dialogue until it settles or is cancelled, then the two files, the
// formatting and the closing. Every step returns its status; this is the one place that reports
// a failure and ends the run.
#include "formatter/program.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/io_result.h"
#include "common/text_file.h"
#include "common/version.h"
#include "formatter/file_dialogue.h"
#include "formatter/line_formatter.h"

namespace vin {

namespace {

// The kind of what stands under the name when it is not a plain file, else empty.
std::string NotAFileKind(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

}  // namespace

int runBrakit(std::span<const std::string> parameters, Console& console) {
  for (const std::string& parameter : parameters) {
    if (parameter == "--help" || parameter == "--version") {
      if (!console.write(parameter == "--help" ? std::string(kUsageText)
                                               : VersionLine("brakit") + "\n")) {
        RuntimeError(IOResult());
      }
      return 0;
    }
  }
  DialogueState state;
  do {
    if (!fileDialogue(parameters, console, state)) RuntimeError(IOResult());
  } while (!state.dialogueMessage.empty() && !state.cancelled);
  // A cancel asked for with "*" or "?" is no failure; a broken command line or an input that
  // ran out before the questions were answered is: nothing was formatted. Status 1, as for the
  // other runs that format nothing, since 2 and above are the runtime errors' codes.
  if (state.usageError || state.inputEnded) return 1;
  if (state.cancelled) return 0;

  // Standard input is whatever the caller connected, a pipe most of all, and is read once from
  // the front; only a named input must be a plain file.
  bool fromStandardInput = state.inputName.view() == kStandardStreamName;
  bool toStandardOutput = state.outputName.view() == kStandardStreamName;
  TextFile namedInput;
  TextFile& input = fromStandardInput ? console.standardInput() : namedInput;
  if (!fromStandardInput) {
    if (std::string kind = NotAFileKind(state.inputName.str()); !kind.empty()) {
      std::string line = "Input file \"" + state.inputName.str() + "\" is " + kind +
                         std::string(kNotAFileMessage) + "\n";
      if (!console.write(line)) RuntimeError(IOResult());
      return 1;
    }
    if (!namedInput.openRead(state.inputName.str())) RuntimeError(IOResult());
    // Standard input has no name to compare, and standard output replaces no file.
    if (!toStandardOutput && SameFile(state.inputName.str(), state.outputName.str())) {
      if (!console.write(std::string(kSameFileMessage) + "\n")) RuntimeError(IOResult());
      return 0;
    }
  }
  TextFile output;
  bool opened = toStandardOutput ? output.openStandardOutput()
                                 : output.createReplacing(state.outputName.str());
  if (!opened) RuntimeError(IOResult());

  FormatOutcome formatted = formatParse(input, output, state.numbering);
  if (formatted.end == FormatEnd::kFileError) RuntimeError(IOResult());
  if (formatted.end == FormatEnd::kBreakpointLost) {
    // On standard output the lines formatted so far come before the report that ends them.
    if (toStandardOutput && !output.close()) RuntimeError(IOResult());
    std::fflush(stdout);
    std::fwrite(formatted.report.data(), 1, formatted.report.size(), stdout);
    std::fflush(stdout);
    return 1;
  }

  if ((!fromStandardInput && !input.close()) || !output.close()) RuntimeError(IOResult());
  return 0;
}

}  // namespace vin
