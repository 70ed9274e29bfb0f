// Plain read(2) calls rather than a stream: a stream takes EINTR for the end of the input, and
// it cannot stop at the limit before the text has filled memory.
#include "gloss/input_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/child_process.h"

namespace vin::gloss {
namespace {

constexpr size_t kChunk = size_t{1} << 16;

std::string tooLarge(size_t limit) {
  return "it is larger than the limit of " + std::to_string(limit >> 20) + " MB";
}

}  // namespace

InputText readInputText(const std::string& file, size_t limit) {
  InputText in;
  int fd = 0;
  if (file != "-") {
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        in.problem = "it is a directory";
        return in;
      }
      if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        in.problem = tooLarge(limit);
        return in;
      }
    }
    do {
      if (StopRequested()) {
        in.stopped = true;
        return in;
      }
      fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      in.problem = "no such file, or it may not be read";
      return in;
    }
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      in.problem = "it is a directory";
      return in;
    }
  }
  for (;;) {
    if (StopRequested()) {
      in.stopped = true;
      break;
    }
    size_t had = in.text.size();
    // One byte past the limit tells a text of exactly the limit from a larger one.
    size_t want = std::min(kChunk, limit + 1 - had);
    in.text.resize(had + want);
    ssize_t got = ::read(fd, in.text.data() + had, want);
    in.text.resize(had + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      in.problem = "it could not be read to its end";
      break;
    }
    if (in.text.size() > limit) {
      in.problem = tooLarge(limit);
      break;
    }
  }
  if (fd != 0) ::close(fd);
  if (!in.problem.empty() || in.stopped) in.text = std::string();
  return in;
}

}  // namespace vin::gloss
