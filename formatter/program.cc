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

  if (std::string kind = NotAFileKind(state.inputName.str()); !kind.empty()) {
    std::string line = "Input file \"" + state.inputName.str() + "\" is " + kind +
                       std::string(kNotAFileMessage) + "\n";
    if (!console.write(line)) RuntimeError(IOResult());
    return 1;
  }
  TextFile input;
  if (!input.openRead(state.inputName.str())) RuntimeError(IOResult());
  if (SameFile(state.inputName.str(), state.outputName.str())) {
    if (!console.write(std::string(kSameFileMessage) + "\n")) RuntimeError(IOResult());
    return 0;
  }
  TextFile output;
  if (!output.createReplacing(state.outputName.str())) RuntimeError(IOResult());

  FormatOutcome formatted = formatParse(input, output, state.numbering);
  if (formatted.end == FormatEnd::kFileError) RuntimeError(IOResult());
  if (formatted.end == FormatEnd::kBreakpointLost) {
    std::fflush(stdout);
    std::fwrite(formatted.report.data(), 1, formatted.report.size(), stdout);
    std::fflush(stdout);
    return 1;
  }

  if (!input.close() || !output.close()) RuntimeError(IOResult());
  return 0;
}

}  // namespace vin
