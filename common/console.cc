// Screen output by plain writes to descriptors 1 and 2: no buffer of our own is left to be
// flushed before a program is started, and a screen that has gone away is no reason to stop.
#include "common/console.h"

#include <unistd.h>

#include <cerrno>

namespace vin {
namespace {

void WriteTo(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void WriteConsole(std::string_view text) { WriteTo(1, text); }

void WriteConsoleLine(std::string_view text) { WriteTo(1, std::string(text) + "\n"); }

void WriteErrorLine(std::string_view text) { WriteTo(2, std::string(text) + "\n"); }

}  // namespace vin
