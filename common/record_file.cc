// Record files over pread and pwrite: every access is one positioned system call, and the
// operating system's page cache is the only cache.
#include "common/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_create.h"
#include "common/io_result.h"

namespace vin {

// Fixed-size records are moved at byte offset position_ * recordSize_ with positioned calls, so
// the descriptor's own offset plays no part. An opening sets descriptor, record size, position,
// write permission and name together, after its checks have passed. A failed read or write leaves
// position_ where it was, so the same record can be tried again. The destructor ignores a close
// error; a caller who must know of it calls close() first.
RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecordFile::openWith(const std::string& name, size_t recordSize, int flags) {
  // The old file is let go before the new one is tried, so a failed open leaves the object closed.
  if (isOpen()) close();
  if (recordSize == 0) {
    SetIOResult(kInvalidAccessCode);
    return false;
  }
  int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetIOResult(CodeFromErrno(errno, name, (flags & O_CREAT) != 0));
    return false;
  }
  struct stat st;
  // A read-only open succeeds on a directory, so the type has to be checked here.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetIOResult(kAccessDenied);
    return false;
  }
  fd_ = fd;
  recordSize_ = recordSize;
  position_ = 0;
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  name_ = name;
  return true;
}

bool RecordFile::open(const std::string& name, size_t recordSize) {
  return openWith(name, recordSize, O_RDWR);
}

bool RecordFile::openReadOnly(const std::string& name, size_t recordSize) {
  return openWith(name, recordSize, O_RDONLY);
}

bool RecordFile::create(const std::string& name, size_t recordSize) {
  if (isOpen()) close();
  if (recordSize == 0) {
    SetIOResult(kInvalidAccessCode);
    return false;
  }
  int fd = OpenFresh(name, O_RDWR);
  if (fd < 0) return false;
  fd_ = fd;
  recordSize_ = recordSize;
  position_ = 0;
  writable_ = true;
  name_ = name;
  return true;
}

bool RecordFile::seek(int64_t record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return false;
  }
  // There is no upper bound: write can grow the file from a position past the end, and read
  // reports the end there.
  if (record < 0) {
    SetIOResult(kReadPastEnd);
    return false;
  }
  position_ = record;
  return true;
}

bool RecordFile::read(void* record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return false;
  }
  char* bytes = static_cast<char*>(record);
  size_t done = 0;
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  // pread may deliver less than asked. With recordSize_ 3 and position_ 2 the offset is 6; if 2
  // bytes arrive, the next round asks for 1 byte at 8.
  while (done < recordSize_) {
    ssize_t n = ::pread(fd_, bytes + done, recordSize_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetIOResult(CodeFromErrno(errno, name_, false));
      return false;
    }
    // The end can also fall inside a record; the caller's buffer then holds its first bytes
    // although the read fails.
    if (n == 0) {
      SetIOResult(kReadPastEnd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ++position_;
  return true;
}

bool RecordFile::write(const void* record) {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return false;
  }
  if (!writable_) {
    SetIOResult(kAccessDenied);
    return false;
  }
  const char* bytes = static_cast<const char*>(record);
  size_t done = 0;
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  while (done < recordSize_) {
    ssize_t n = ::pwrite(fd_, bytes + done, recordSize_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so it is reported as a full disk.
    if (n <= 0) {
      SetIOResult(CodeFromErrno(n < 0 ? errno : ENOSPC, name_, true));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ++position_;
  return true;
}

int64_t RecordFile::size() {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return -1;
  }
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    SetIOResult(CodeFromErrno(errno, name_, false));
    return -1;
  }
  // The division drops a short last record: 10 bytes in records of 3 give 3. The divisor is not
  // zero, since opening refuses that size.
  return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(recordSize_);
}

bool RecordFile::close() {
  if (!isOpen()) {
    SetIOResult(kNotOpen);
    return false;
  }
  bool ok = ::close(fd_) == 0;
  if (!ok) SetIOResult(CodeFromErrno(errno, name_, writable_));
  // The number is forgotten even after a failed close, so the destructor cannot close it again
  // when it may belong to another file.
  fd_ = -1;
  return ok;
}

}  // namespace vin
