// The parameter texts of the four programs of the pipeline, built once from the settings: every
// run of the batch file hands the same ones on, only the typed sentence changes.
#ifndef VIN_FRONTEND_COMMANDS_H_
#define VIN_FRONTEND_COMMANDS_H_

#include <cstddef>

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

PipelineCommands buildCommands(const Options& options);

}  // namespace vin

#endif  // VIN_FRONTEND_COMMANDS_H_
