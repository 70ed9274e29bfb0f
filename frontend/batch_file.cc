// The batch file, line by line: the four programs in pipeline order, the formatted parse shown
// between two empty lines, and the work files removed at the end. Every line but the empty ones
// starts with "@" so that the interpreter does not echo it.
#include "frontend/batch_file.h"

#include "common/io_result.h"
#include "common/text_file.h"

namespace vin {

std::vector<std::string> batchLines(const Options& options, const PipelineCommands& commands) {
  std::vector<std::string> lines = {
      "@parser.exe " + commands.parserArgs.str(),
      "@treeform.exe " + commands.treeformArgs.str(),
      "@brakit.exe " + commands.brakitArgs.str(),
      "",
      "@type vintemp.g$3",
      "",
      "@lexon3.exe " + commands.lexonArgs.str(),
  };
  if (AppendsTranslations(options)) {
    lines.push_back(std::string("@type ") + kSentenceTranslationName + " >>" +
                    options.outFile.str());
  }
  if (options.flagKeep == 'N') lines.push_back(std::string("@del ") + kWorkFilePattern);
  return lines;
}

void writeBatchFile(const std::vector<std::string>& lines) {
  TextFile batch;
  if (!batch.createFresh(kBatchFileName)) StopOnIOError();
  for (const std::string& line : lines) {
    if (!batch.writeLine(line)) StopOnIOError();
  }
  if (!batch.close()) StopOnIOError();
}

}  // namespace vin
