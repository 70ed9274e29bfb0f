// The formatter's run: the dialogue until it settles or is cancelled, then the two files, the
// formatting and the closing, each file operation stopping the program when it fails.
#include "formatter/program.h"

#include "common/io_result.h"
#include "common/text_file.h"
#include "formatter/file_dialogue.h"
#include "formatter/line_formatter.h"

namespace vin {

int runBrakit(std::span<const std::string> parameters, Console& console) {
  DialogueState state;
  do {
    fileDialogue(parameters, console, state);
  } while (!state.dialogueMessage.empty() && !state.cancelled);
  if (state.cancelled) return 0;

  TextFile input;
  input.openRead(state.inputName.str());
  StopOnIOError();
  if (SameFile(state.inputName.str(), state.outputName.str())) {
    console.write(std::string(kSameFileMessage) + "\n");
    return 0;
  }
  TextFile output;
  output.create(state.outputName.str());
  StopOnIOError();

  formatParse(input, output, state.numbering);

  input.close();
  StopOnIOError();
  output.close();
  StopOnIOError();
  return 0;
}

}  // namespace vin
