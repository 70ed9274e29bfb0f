// The lock file is removed at the end so that it does not stay among the user's files. That
// opens a race: a second run may have opened the file just before it went and then lock the
// removed file while a third run locks a new one. Each run therefore checks, once it holds the
// lock, that the file it locked is still the one under the name, and starts again if not.
#include "frontend/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vin {
namespace {

volatile int lockFd = -1;

bool StillUnderItsName(int fd) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::lstat(kLockFileName, &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

LockResult LockRunDirectory() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Not closed on exec: vincmd and every stage inherit the descriptor, so the lock lasts as
    // long as any program of the run, even when vindrer3 itself is killed.
    int fd = ::open(kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    if (fd < 0) return LockResult::kFailed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(fd);
      return err == EWOULDBLOCK ? LockResult::kBusy : LockResult::kFailed;
    }
    if (StillUnderItsName(fd)) {
      lockFd = fd;
      static bool registered = false;
      if (!registered) std::atexit(ReleaseRunDirectory);
      registered = true;
      return LockResult::kHeld;
    }
    ::close(fd);
  }
  return LockResult::kFailed;
}

void ReleaseRunDirectory() {
  int fd = lockFd;
  if (fd < 0) return;
  lockFd = -1;
  // Removed while still locked, so no other run can have taken this file in the meantime.
  ::unlink(kLockFileName);
  ::close(fd);
}

}  // namespace vin
