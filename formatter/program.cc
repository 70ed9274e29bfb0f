// The formatter's run: the dialogue until it settles or is cancelled, then the two files, the
// formatting and the closing. Every step returns its status; this is the one place that reports
// a failure and ends the run.
#include "formatter/program.h"

#include <cstdio>

#include "common/io_result.h"
#include "common/text_file.h"
#include "formatter/file_dialogue.h"
#include "formatter/line_formatter.h"

namespace vin {

int runBrakit(std::span<const std::string> parameters, Console& console) {
  DialogueState state;
  do {
    if (!fileDialogue(parameters, console, state)) RuntimeError(IOResult());
  } while (!state.dialogueMessage.empty() && !state.cancelled);
  if (state.cancelled) return 0;

  TextFile input;
  if (!input.openRead(state.inputName.str())) RuntimeError(IOResult());
  if (SameFile(state.inputName.str(), state.outputName.str())) {
    if (!console.write(std::string(kSameFileMessage) + "\n")) RuntimeError(IOResult());
    return 0;
  }
  TextFile output;
  if (!output.create(state.outputName.str())) RuntimeError(IOResult());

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
