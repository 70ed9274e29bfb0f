// The system calls under the record caches.
#include "treerules/record_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/io_result.h"

namespace vin::treerules {

// Checks a newly opened descriptor, then moves byte ranges at explicit offsets, leaving the
// descriptor's own file position unused. Transfers resume after partial or interrupted calls.
// Reaching the end of the file while reading counts as success, while a write that makes no
// progress fails.
bool StartRecordFile(int fd, const std::string& name, int64_t& size) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    // The code is taken before close, which may change errno.
    SetIOResult(CodeFromErrno(errno, name, false));
    ::close(fd);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetIOResult(kAccessDenied);
    ::close(fd);
    return false;
  }
  size = static_cast<int64_t>(st.st_size);
  return true;
}

bool ReadRecordBytes(int fd, const std::string& name, unsigned char* bytes, size_t length,
                     int64_t offset) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, bytes + done, length - done,
                        static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetIOResult(CodeFromErrno(errno, name, false));
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // If 60 of 100 bytes were there, done is 60 and the last 40 are zeroed.
  std::memset(bytes + done, 0, length - done);
  return true;
}

bool WriteRecordBytes(int fd, const std::string& name, const unsigned char* bytes, size_t length,
                      int64_t offset) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pwrite(fd, bytes + done, length - done,
                         static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno, so it is reported as a full disk.
      SetIOResult(CodeFromErrno(n < 0 ? errno : ENOSPC, name, true));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace vin::treerules
