// A message names the line as it was typed: the pipeline sees one line a run, so its line 1 is
// the prompt's line N.
#include "gloss/prompt.h"

#include <iostream>
#include <string>

#include "common/child_process.h"
#include "gloss/gloss_run.h"

namespace vin::gloss {

bool wantsPrompt(const GlossOptions& options, bool inputIsTerminal) {
  return inputIsTerminal && options.files.empty() && options.kind == OutputKind::kText &&
         options.output.empty();
}

int runPrompt(const InstallLayout& layout, const GlossOptions& options) {
  int status = 0;
  std::string line;
  for (int number = 1;; ++number) {
    std::cerr << kGlossPrompt << std::flush;
    if (!std::getline(std::cin, line) || StopRequested()) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    if (line.size() > kPromptLineCapacity) {
      std::cerr << "vingloss: line " << number << " is longer than " << kPromptLineCapacity
                << " bytes: not glossed\n";
      status = 2;
      continue;
    }
    std::string out;
    OutputSink keep = [&out](std::string_view piece) {
      out += piece;
      return true;
    };
    GlossedInput input =
        glossText(layout, "<stdin>", line, options, std::chrono::milliseconds(0), &keep);
    if (StopRequested()) break;
    std::cerr << diagnostics(input, number - 1);
    if (!input.output.error.empty()) {
      std::cerr << "vingloss: " << printable(input.output.error) << "\n";
      status = 2;
      continue;
    }
    bool fault = input.output.parserStatus != 0 || (options.strict && unknownWords(input) > 0);
    if (fault && status == 0) status = 1;
    std::cout << out << std::flush;
  }
  // The screen's next prompt starts on a line of its own after Ctrl-D.
  if (!std::cin) std::cerr << "\n";
  return status;
}

}  // namespace vin::gloss
