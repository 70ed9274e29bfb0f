// The real console: standard output through the C library, which the "Runtime error" report
// also writes through, so their order on the screen is kept; standard input through the text
// file layer, so CR LF and LF answers read alike.
#include "formatter/console.h"

#include <cerrno>
#include <cstdio>

#include "common/io_result.h"

namespace vin {

StandardConsole::StandardConsole() { input_.openStandardInput(); }

bool StandardConsole::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    SetIOResult(CodeFromErrno(errno, {}, true));
    return false;
  }
  return true;
}

ConsoleAnswer StandardConsole::readLine(std::string& line, size_t capacity) {
  line.clear();
  bool atEnd = input_.eof();
  // The end test reads ahead, so a failed read shows here first.
  if (int code = IOResult(); code != 0) {
    SetIOResult(code);
    return ConsoleAnswer::kFailed;
  }
  if (atEnd) return ConsoleAnswer::kNoneLeft;
  if (!input_.readLine(line, capacity)) return ConsoleAnswer::kFailed;
  if (int code = IOResult(); code != 0) {
    SetIOResult(code);
    return ConsoleAnswer::kFailed;
  }
  return ConsoleAnswer::kGiven;
}

}  // namespace vin
