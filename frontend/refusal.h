// The settings the front end will not run with, each refused with one line before anything is
// written or started: names the batch file cannot carry as they are, an output that would
// overwrite the input, and names the pipeline uses (and deletes) for its own files.
#ifndef VIN_FRONTEND_REFUSAL_H_
#define VIN_FRONTEND_REFUSAL_H_

#include <string>

#include "frontend/options.h"

namespace vin {

// The line to show for settings that must not run, empty when they may.
std::string refusalMessage(const Options& options);

}  // namespace vin

#endif  // VIN_FRONTEND_REFUSAL_H_
