// The real console: standard output through the C library, which the "Runtime error" report
// also writes through, so their order on the screen is kept; standard input through the text
// file layer, so CR LF and LF answers read alike.
#include "formatter/console.h"

#include <cerrno>
#include <cstdio>

#include "common/io_result.h"

namespace vin {

StandardConsole::StandardConsole() { input_.openStandardInput(); }

void StandardConsole::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    RuntimeError(CodeFromErrno(errno, {}, true));
  }
}

bool StandardConsole::readLine(std::string& line, size_t capacity) {
  bool atEnd = input_.eof();
  StopOnIOError();
  if (atEnd) {
    line.clear();
    return false;
  }
  input_.readLine(line, capacity);
  StopOnIOError();
  return true;
}

}  // namespace vin
