// The front end's and the interpreter's writes to the screen. Everything either program shows
// goes through here, flushed at once, so that it lands in order with what the programs they
// start write to the same screen. Errors go to standard error, one line each.
#ifndef VIN_FRONTEND_CONSOLE_H_
#define VIN_FRONTEND_CONSOLE_H_

#include <string>
#include <string_view>

namespace vin {

// Writes the text as it is (a prompt has no line end) and flushes standard output.
void WriteConsole(std::string_view text);
// Writes the text and a line end.
void WriteConsoleLine(std::string_view text);
// Writes the text and a line end on standard error.
void WriteErrorLine(std::string_view text);

// The text with every control character but the tab in caret form (ESC as "^[", DEL as "^?"),
// so that a name or a typed line quoted in a message cannot move the cursor, clear the screen
// or end the line early.
std::string ShownText(std::string_view text);

}  // namespace vin

#endif  // VIN_FRONTEND_CONSOLE_H_
