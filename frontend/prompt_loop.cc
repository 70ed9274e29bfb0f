// One cycle per sentence: the sentence becomes the only line of "vintemp.g$0", the batch file is
// written, the interpreter runs it while the front end waits, and the batch file is removed
// unless the work files are kept. A failed start of the interpreter is reported and the cycle
// goes on, so that the user can still leave with an empty line.
#include "frontend/prompt_loop.h"

#include <cstdlib>
#include <vector>

#include "common/io_result.h"
#include "common/text_file.h"
#include "frontend/batch_file.h"
#include "frontend/commands.h"
#include "frontend/console.h"
#include "frontend/help_screen.h"
#include "frontend/options.h"
#include "frontend/program_start.h"
#include "frontend/refusal.h"

namespace vin {
namespace {

inline constexpr size_t kCommandTailCapacity = 79;
inline constexpr int kRefusedStatus = 1;

// Creates "vintemp.g$0" holding `line` as its only line, or empty for an empty `line`.
void writeInteractiveInput(const std::string& line) {
  TextFile input;
  if (!input.create(kInteractiveInputName)) StopOnIOError();
  if (!line.empty() && !input.writeLine(line)) StopOnIOError();
  if (!input.close()) StopOnIOError();
}

}  // namespace

std::string InterpreterPath() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '\0') return comspec;
  std::string directory = OwnDirectory();
  // Without a directory of our own the path stays empty, and the start fails as it should.
  return directory.empty() ? std::string() : directory + "/vincmd";
}

int runFrontEnd(std::span<const std::string> params) {
  TextFile keyboard;
  keyboard.openStandardInput();

  Options options;
  options.quitFlag = false;
  readOptions(params, options, [&keyboard] { showHelp(keyboard); });
  if (options.quitFlag) return 0;

  std::string refusal = refusalMessage(options);
  if (!refusal.empty()) {
    WriteConsoleLine(refusal);
    return kRefusedStatus;
  }

  const PipelineCommands commands = buildCommands(options);
  const std::vector<std::string> lines = batchLines(options, commands);
  FixedText<kCommandTailCapacity> commandTail(std::string("/C") + kBatchFileName);
  const std::string interpreter = InterpreterPath();

  bool quitFlag = false;
  std::string inputLine;
  while (!quitFlag) {
    if (options.inFile.empty()) {
      // The file exists, empty, while the user types, and stays so after the last prompt.
      writeInteractiveInput("");
      WriteConsole(kPrompt);
      keyboard.readLine(inputLine, kInputLineCapacity);
      // The end of standard input counts as the empty line that ends the program.
      IOResult();
      if (inputLine.empty()) {
        quitFlag = true;
      } else {
        writeInteractiveInput(inputLine);
      }
    }
    if (!quitFlag) {
      writeBatchFile(lines);
      StartRequest start;
      start.path = interpreter;
      start.params = {commandTail.str()};
      start.ignoreInterrupts = true;
      int code = RunProgram(start);
      if (code != 0) reportStartFailure(code);
      if (options.flagKeep == 'N' && !DeleteFile(kBatchFileName)) StopOnIOError();
    }
    if (!options.inFile.empty()) quitFlag = true;
  }
  return 0;
}

}  // namespace vin
