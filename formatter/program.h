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

// Said instead of reading a directory, a FIFO or a device, which would give an empty output,
// block, or never end. The name and its kind go in front.
inline constexpr std::string_view kNotAFileMessage = ", not a file; processing cancelled";

inline constexpr std::string_view kUsageText =
    "Usage: brakit [infile [outfile]] [-n]\n"
    "Breaks the bracketed parse into lines of at most 72 characters with a numbering line under\n"
    "each (-n: without); asks at the console for what the parameters leave open.\n"
    "An infile named - is standard input, an outfile named - standard output (the default\n"
    "after an infile -).\n";

// Returns the exit status: 0, whether the run formatted or was cancelled, or showed the help
// or version asked for with "--help" or "--version"; 1 for an input that is not a file and after
// the report of a lost sentence break. A failed file operation does not return; it ends the program
// with a "Runtime error" and its code.
int runBrakit(std::span<const std::string> parameters, Console& console);

}  // namespace vin

#endif  // VIN_FORMATTER_PROGRAM_H_
