// The front end's and the interpreter's writes to the screen. Everything either program shows
// goes through here, flushed at once, so that it lands in order with what the programs they
// start write to the same screen. Errors go to standard error, one line each.
#ifndef VIN_COMMON_CONSOLE_H_
#define VIN_COMMON_CONSOLE_H_

#include <string>
#include <string_view>

#include "common/text.h"

namespace vin {

// Writes the text as it is (a prompt has no line end) and flushes standard output.
void WriteConsole(std::string_view text);
// Writes the text and a line end.
void WriteConsoleLine(std::string_view text);
// Writes the text and a line end on standard error.
void WriteErrorLine(std::string_view text);

}  // namespace vin

#endif  // VIN_COMMON_CONSOLE_H_
