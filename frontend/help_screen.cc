// Showing the help text. The file is not paged: it is written out whole and the prompt waits
// below it, so the text itself is kept to one screen.
#include "frontend/help_screen.h"

#include <string>

#include "common/io_result.h"
#include "frontend/console.h"

namespace vin {

void showHelp(TextFile& keyboard) {
  TextFile help;
  if (!help.openRead(kHelpFileName)) StopOnIOError();
  std::string inputLine;
  while (!help.eof()) {
    help.readLine(inputLine, kInputLineCapacity);
    StopOnIOError();
    WriteConsoleLine(inputLine);
  }
  // A read that fails shows up as an early end of the file.
  StopOnIOError();
  help.close();
  WriteConsole("Press <ENTER> when done");
  keyboard.readLine(inputLine, kInputLineCapacity);
  // Whatever the keyboard did, the help is over; a failed read there is not a file operation
  // of the front end's own files.
  IOResult();
}

}  // namespace vin
