// The parameter texts of the four programs of the pipeline, built once from the settings: every
// run of the batch file hands the same ones on, only the typed sentence changes.
#ifndef VIN_FRONTEND_COMMANDS_H_
#define VIN_FRONTEND_COMMANDS_H_

#include <cstddef>
#include <string>

#include "common/text.h"
#include "frontend/options.h"

namespace vin {

inline constexpr size_t kParameterTextCapacity = 80;

struct PipelineCommands {
  FixedText<kParameterTextCapacity> parserArgs;
  FixedText<kParameterTextCapacity> treeformArgs;
  FixedText<kParameterTextCapacity> brakitArgs;
  FixedText<kParameterTextCapacity> lexonArgs;
};

// At the prompt with an output name, lexon3 writes each sentence's translation to this work file
// and the batch file adds it to the end of the output, so that every sentence is kept there.
inline constexpr const char* kSentenceTranslationName = "vintemp.g$4";
bool AppendsTranslations(const Options& options);

// `parserInput` is the file parser reads when it is not the one the settings name (a copy of
// the input without its byte-order mark); empty for the settings' own.
PipelineCommands buildCommands(const Options& options, const std::string& parserInput = {});

}  // namespace vin

#endif  // VIN_FRONTEND_COMMANDS_H_
