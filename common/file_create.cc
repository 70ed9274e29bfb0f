// Fresh work files and outputs that replace their target only when complete. The temporary
// files of pending outputs are kept in a fixed table of names so that an interrupt (Ctrl-C, a
// kill) can remove them from its signal handler, where nothing may allocate.
#include "common/file_create.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/io_result.h"

namespace vin {

namespace {

constexpr int kPendingCapacity = 16;
constexpr size_t kPendingNameSize = 4096;
char pendingNames[kPendingCapacity][kPendingNameSize];
volatile sig_atomic_t pendingUsed[kPendingCapacity];

void OnInterrupt(int signal) {
  for (int i = 0; i < kPendingCapacity; ++i) {
    if (pendingUsed[i]) ::unlink(pendingNames[i]);
  }
  // End as the signal would have ended the program, so the caller sees the interrupt.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallInterruptCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old;
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// A name that finds no room is still removed by commit or abandon, only not on an interrupt.
void RegisterPending(const std::string& name) {
  if (name.size() >= kPendingNameSize) return;
  for (int i = 0; i < kPendingCapacity; ++i) {
    if (pendingUsed[i]) continue;
    std::memcpy(pendingNames[i], name.c_str(), name.size() + 1);
    pendingUsed[i] = 1;
    return;
  }
}

void ReleasePending(const std::string& name) {
  for (int i = 0; i < kPendingCapacity; ++i) {
    if (pendingUsed[i] && name == pendingNames[i]) pendingUsed[i] = 0;
  }
}

mode_t CreationMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int OpenFresh(const std::string& name, int accessFlags) {
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetIOResult(kAccessDenied);
      return -1;
    }
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
      SetIOResult(CodeFromErrno(errno, name, true));
      return -1;
    }
  }
  int fd = ::open(name.c_str(), accessFlags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) SetIOResult(CodeFromErrno(errno, name, true));
  return fd;
}

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N names, else -1. Such
// a name means "what I already have open": replaced by rename it would lose the link itself (a
// root run would put its output in place of /dev/stdout), and reopened it would start the file
// again at its first byte, over what the shell appended to it.
int NamedDescriptor(const std::string& name) {
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    std::string_view rest(name);
    if (!rest.starts_with(prefix)) continue;
    rest.remove_prefix(std::strlen(prefix));
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != rest.npos) {
      return -1;
    }
    return std::atoi(std::string(rest).c_str());
  }
  return -1;
}

bool PendingFile::open(const std::string& target) {
  abandon();
  target_ = target;
  if (int named = NamedDescriptor(target); named >= 0) {
    fd_ = ::fcntl(named, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0) SetIOResult(CodeFromErrno(errno, target, true));
    direct_ = fd_ >= 0;
    return fd_ >= 0;
  }
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      SetIOResult(kAccessDenied);
      return false;
    }
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) SetIOResult(CodeFromErrno(errno, target, true));
    direct_ = fd_ >= 0;
    return fd_ >= 0;
  }
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = dir + "." + base + ".XXXXXX";
  InstallInterruptCleanup();
  std::string name = pattern;
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    // A missing directory is reported for the target's own name, as a plain create would.
    SetIOResult(CodeFromErrno(errno, target, true));
    return false;
  }
  RegisterPending(name);
  ::fchmod(fd_, CreationMode());
  temporary_ = name;
  direct_ = false;
  return true;
}

bool PendingFile::commit() {
  if (fd_ < 0) {
    SetIOResult(kNotOpen);
    return false;
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    SetIOResult(CodeFromErrno(errno, target_, true));
    if (!direct_) {
      ::unlink(temporary_.c_str());
      ReleasePending(temporary_);
    }
    return false;
  }
  if (direct_) return true;
  bool ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    SetIOResult(CodeFromErrno(errno, target_, true));
    ::unlink(temporary_.c_str());
  }
  ReleasePending(temporary_);
  temporary_.clear();
  return ok;
}

void PendingFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!direct_ && !temporary_.empty()) {
    ::unlink(temporary_.c_str());
    ReleasePending(temporary_);
  }
  temporary_.clear();
  direct_ = false;
}

void AbandonPendingFiles() {
  for (int i = 0; i < kPendingCapacity; ++i) {
    if (pendingUsed[i]) {
      ::unlink(pendingNames[i]);
      pendingUsed[i] = 0;
    }
  }
}

}  // namespace vin
