// Whole-file reads of the data layer, with the codes of the record-file layer.
#include "lexdata/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/io_result.h"

namespace vin {

int openForReading(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, false));
    return -1;
  }
  struct stat st;
  // A read-only open of a directory succeeds, so the mode has to be checked to refuse it.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetIOResult(kAccessDenied);
    return -1;
  }
  return fd;
}

bool readToEnd(int fd, const std::string& name, std::string& bytes) {
  bytes.clear();
  struct stat st;
  // The size only reserves room; the loop stops at a read of 0 bytes, so a file that has grown
  // since is still read whole.
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    // The offset is the number of bytes held, so a short read goes on where it ended and the
    // descriptor's own position does not matter.
    ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetIOResult(CodeFromErrno(errno, name, false));
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool readWholeFile(const std::string& name, std::string& bytes) {
  int fd = openForReading(name);
  if (fd < 0) return false;
  bool read = readToEnd(fd, name, bytes);
  ::close(fd);
  return read;
}

}  // namespace vin
