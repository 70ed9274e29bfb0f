// The formatter as a program: settle names and switch through the dialogue, then turn the
// input file into the formatted parse.
#ifndef VIN_FORMATTER_PROGRAM_H_
#define VIN_FORMATTER_PROGRAM_H_

#include <span>
#include <string>
#include <string_view>

#include "formatter/console.h"

namespace vin {

// Said instead of creating an output file that is the input file itself, which would empty
// the input before it is read.
inline constexpr std::string_view kSameFileMessage =
    "Output file is the input file; processing cancelled";

// Returns the exit status: 0, whether the run formatted or was cancelled, 1 after the report of
// a lost sentence break. A failed file operation does not return; it ends the program with a
// "Runtime error" and its code.
int runBrakit(std::span<const std::string> parameters, Console& console);

}  // namespace vin

#endif  // VIN_FORMATTER_PROGRAM_H_
