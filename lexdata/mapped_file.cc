// Mapping a data file, or reading it whole when it cannot be mapped.
#include "lexdata/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

#include "common/file_create.h"
#include "common/io_result.h"
#include "lexdata/whole_file.h"

namespace vin {

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    close();
    map_ = std::exchange(other.map_, nullptr);
    mapSize_ = std::exchange(other.mapSize_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    read_ = std::move(other.read_);
    other.read_.clear();
  }
  return *this;
}

bool MappedFile::open(const std::string& name) {
  close();
  int fd = openForReading(name);
  if (fd < 0) return false;
  bool held = hold(fd, name);
  ::close(fd);
  return held;
}

bool MappedFile::hold(int fd, const std::string& name) {
  close();
  struct stat st;
  // An empty file cannot be mapped, and a pipe or device has no size to map.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<uintmax_t>(st.st_size) <= SIZE_MAX) {
    size_t size = static_cast<size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      map_ = static_cast<const char*>(map);
      mapSize_ = size;
      mapped_ = true;
      return true;
    }
  }
  if (readToEnd(fd, name, read_)) return true;
  read_.clear();
  return false;
}

namespace {

// Only what is safe in a signal handler: fixed text, unlink and write.
void OnMappedFileFault(int) {
  AbandonPendingFiles();
  static constexpr char kReport[] = "Runtime error 100\n";
  static_assert(kReadPastEnd == 100);
  ssize_t written = ::write(1, kReport, sizeof kReport - 1);
  static_cast<void>(written);
  ::_exit(kReadPastEnd);
}

}  // namespace

void EndRunOnMappedFileFault() {
  struct sigaction action = {};
  action.sa_handler = OnMappedFileFault;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
}

void MappedFile::close() {
  if (mapped_) ::munmap(const_cast<char*>(map_), mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
  mapped_ = false;
  read_.clear();
  read_.shrink_to_fit();
}

}  // namespace vin
