// Feeds arbitrary bytes to formatParse as the bracketed parse and checks what every formatted
// parse must hold: lines ending CR LF, text lines of 1 to 72 characters, and, with numbering,
// each text line directly followed by a numbering line of its length. The first byte chooses
// numbering; the files are memory files so no disk is touched.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_file.h"
#include "formatter/line_formatter.h"

namespace {

// Inputs beyond this teach nothing new: the work line holds 250 characters.
constexpr size_t kMaxInput = 1 << 20;

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[1 << 14];
  off_t at = 0;
  for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n) bytes.append(buffer, n);
  return bytes;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckFormatted(const std::string& output, bool numbering) {
  size_t start = 0;
  bool expectNumbering = false;
  size_t textLength = 0;
  while (start < output.size()) {
    size_t end = output.find("\r\n", start);
    Check(end != std::string::npos);
    size_t length = end - start;
    if (expectNumbering) {
      Check(length == textLength);
      expectNumbering = false;
    } else if (length > 0) {
      Check(length <= 72);
      expectNumbering = numbering;
      textLength = length;
    }
    start = end + 2;
  }
  Check(!expectNumbering);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  bool numbering = (data[0] & 1) != 0;
  int in = memfd_create("brakit-in", 0);
  int out = memfd_create("brakit-out", 0);
  Check(in >= 0 && out >= 0);
  Check(write(in, data + 1, size - 1) == static_cast<ssize_t>(size - 1));
  {
    vin::TextFile input;
    vin::TextFile output;
    Check(input.openRead(FdPath(in)));
    Check(output.create(FdPath(out)));
    Check(vin::formatParse(input, output, numbering).end == vin::FormatEnd::kDone);
    Check(input.close() && output.close());
  }
  CheckFormatted(ReadAll(out), numbering);
  close(in);
  close(out);
  return 0;
}
