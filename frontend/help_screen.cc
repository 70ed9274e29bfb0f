// Showing the help text. The file is not paged: it is written out whole and the prompt waits
// below it, so the text itself is kept to one screen.
#include "frontend/help_screen.h"

#include <cstdlib>
#include <string>

#include "common/console.h"
#include "common/io_result.h"

namespace vin {

namespace {

// The help file is the one data file every user meets first, often from the wrong directory.
[[noreturn]] void StopWithoutHelp(int code) {
  WriteConsoleLine(kUsageLine);
  std::string line =
      std::string(kHelpFileName) +
      (code == kFileNotFound ? " not found"
                             : " cannot be read (" + std::string(ErrorMessage(code)) + ")") +
      ": start vindrer3 in the directory that holds the data files";
  WriteErrorLine(line);
  std::exit(code);
}

}  // namespace

void showHelp(TextFile& keyboard) {
  TextFile help;
  if (!help.openRead(kHelpFileName)) StopWithoutHelp(IOResult());
  std::string inputLine;
  while (!help.eof()) {
    help.readLine(inputLine, kInputLineCapacity);
    if (int code = IOResult(); code != 0) StopWithoutHelp(code);
    WriteConsoleLine(inputLine);
  }
  // A read that fails shows up as an early end of the file.
  if (int code = IOResult(); code != 0) StopWithoutHelp(code);
  help.close();
  WriteConsole("Press <ENTER> when done");
  keyboard.readLine(inputLine, kInputLineCapacity);
  // Whatever the keyboard did, the help is over; a failed read there is not a file operation
  // of the front end's own files.
  IOResult();
}

}  // namespace vin
