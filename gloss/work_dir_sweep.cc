// A run's lock is flock(2) on its directory, taken right after mkdtemp and held by a descriptor
// that no stage inherits (close-on-exec), so it ends with vingloss itself, however it ends.
#include "gloss/work_dir_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

#include "common/child_process.h"

namespace vin::gloss {
namespace {

// An empty directory younger than this may belong to a run between its mkdtemp and its lock.
constexpr std::chrono::seconds kEmptyGrace{60};

bool matchesPattern(std::string_view name) {
  std::string_view pattern(kWorkDirPattern);
  if (name.size() != pattern.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (pattern[i] == 'X') {
      bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!alnum) return false;
    } else if (c != pattern[i]) {
      return false;
    }
  }
  return true;
}

bool isEmptyDirectory(int fd) {
  int copy = ::dup(fd);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  bool empty = true;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

}  // namespace

std::string workDirBase() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

int lockWorkDir(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int sweepStaleWorkDirs(const std::string& base) {
  Descriptor baseFd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (baseFd.get() < 0) return 0;
  int copy = ::dup(baseFd.get());
  DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
  if (dir == nullptr) {
    if (copy >= 0) ::close(copy);
    return 0;
  }
  int removed = 0;
  auto now = std::chrono::system_clock::now();
  while (dirent* entry = ::readdir(dir)) {
    if (!matchesPattern(entry->d_name)) continue;
    Descriptor fd(
        ::openat(baseFd.get(), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || info.st_uid != ::geteuid()) continue;
    // A live run holds the lock; taking it shows the run is gone, and keeps a new run from
    // taking the same directory while it is removed.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    auto changed = std::chrono::system_clock::from_time_t(info.st_mtime);
    if (isEmptyDirectory(fd.get()) && now - changed < kEmptyGrace) continue;
    // The name may have been given to another directory since it was opened.
    struct stat again;
    if (::fstatat(baseFd.get(), entry->d_name, &again, AT_SYMLINK_NOFOLLOW) != 0 ||
        again.st_ino != info.st_ino || again.st_dev != info.st_dev) {
      continue;
    }
    std::error_code ec;
    // remove_all takes the links to the data files away, never what they point at.
    std::filesystem::remove_all(base + "/" + entry->d_name, ec);
    if (!ec) ++removed;
  }
  ::closedir(dir);
  return removed;
}

WorkDir::WorkDir() {
  std::string pattern = workDirBase() + "/" + kWorkDirPattern;
  if (::mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  // The sweep at another run's start may hold the lock for a moment while it looks at this
  // directory, young and empty, and leaves it. The run waits for it: a run that went on
  // without its lock would look dead to the next sweep, which would remove its files.
  for (int tries = 0; tries < 2000; ++tries) {
    lock_.reset(lockWorkDir(path_));
    if (lock_.get() >= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::rmdir(path_.c_str());
  path_.clear();
}

WorkDir::~WorkDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // remove_all takes the links to the data files away, never what they point at.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace vin::gloss
