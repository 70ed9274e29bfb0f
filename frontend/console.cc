// Screen output by plain writes to descriptor 1: no buffer of our own is left to be flushed
// before a program is started, and a screen that has gone away is no reason to stop.
#include "frontend/console.h"

#include <unistd.h>

#include <cerrno>

namespace vin {

void WriteConsole(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(1, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void WriteConsoleLine(std::string_view text) {
  WriteConsole(text);
  WriteConsole("\n");
}

}  // namespace vin
