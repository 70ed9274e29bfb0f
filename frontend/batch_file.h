// The batch file that runs the pipeline once, and the fixed names of the front end's own files.
#ifndef VIN_FRONTEND_BATCH_FILE_H_
#define VIN_FRONTEND_BATCH_FILE_H_

#include <string>
#include <vector>

#include "frontend/commands.h"
#include "frontend/options.h"

namespace vin {

inline constexpr const char* kBatchFileName = "vinbat.bat";
inline constexpr const char* kInteractiveInputName = "vintemp.g$0";
// Every work and debug file of the pipeline matches this, the batch file does not.
inline constexpr const char* kWorkFilePattern = "vin*.?$?";

// The lines of the batch file, without line ends; at the prompt with an output name a line that
// adds the sentence's translation to the output; the deletion line only when the work files are
// not kept.
std::vector<std::string> batchLines(const Options& options, const PipelineCommands& commands);

// Writes the lines as "vinbat.bat", created fresh, each ended by CR LF. A failed create, write or
// close ends the program with "Runtime error N".
void writeBatchFile(const std::vector<std::string>& lines);

}  // namespace vin

#endif  // VIN_FRONTEND_BATCH_FILE_H_
