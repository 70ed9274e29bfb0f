// The help display of the front end: the text file "vinhelp.txt" from the current directory,
// shown whole, then a wait for ENTER so that it can be read before the program goes on.
#ifndef VIN_FRONTEND_HELP_SCREEN_H_
#define VIN_FRONTEND_HELP_SCREEN_H_

#include <cstddef>

#include "common/data_files.h"
#include "common/text_file.h"

namespace vin {

inline constexpr const char* kUsageLine = "Usage: vindrer3 [options] [input file]";
// A help line, and the line typed to leave the help, are kept to this many characters.
inline constexpr size_t kInputLineCapacity = 255;

// Shows the help file on standard output and reads one line from `keyboard`. A help file that
// cannot be opened or read ends the program, with the usage line and a line on standard error
// that names the file and what to do, and the I/O code as the status.
void showHelp(TextFile& keyboard);

}  // namespace vin

#endif  // VIN_FRONTEND_HELP_SCREEN_H_
