// The two safe ways the programs create files. A work file (fixed name, in the current
// directory) is created fresh: whatever stood under its name, a planted link included, is
// removed first and the file is made exclusively, so a run never writes through a link into
// someone else's file. A final output replaces its target only when it is complete: it is
// written to a temporary file beside the target and renamed over it at the end, so an
// interrupted run or a full disk leaves the previous output as it was.
#ifndef VIN_COMMON_FILE_CREATE_H_
#define VIN_COMMON_FILE_CREATE_H_

#include <string>

namespace vin {

// Removes what stands under `name` (never a directory) and creates it exclusively with the
// given access flags (O_WRONLY or O_RDWR). Returns the descriptor, or -1 with the I/O result set.
int OpenFresh(const std::string& name, int accessFlags);

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N names, else -1: such
// a name stands for what the program already has open, and is neither replaced nor extended.
int NamedDescriptor(const std::string& name);

// An output that becomes visible under its name only when committed. A target that is not a
// regular file (a terminal, a pipe, /dev/null) is written directly: there is nothing to replace.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile() { abandon(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Opens the temporary file (or the device); false with the I/O result set.
  bool open(const std::string& target);
  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes the file and renames it over the target; false with the I/O result set, and the
  // temporary file removed, when either fails.
  bool commit();
  // Closes and removes the temporary file; the target stays as it was.
  void abandon();

 private:
  int fd_ = -1;
  bool direct_ = false;
  std::string target_;
  std::string temporary_;
};

// Removes every pending temporary file, for a program that is about to end on a failure.
void AbandonPendingFiles();

}  // namespace vin

#endif  // VIN_COMMON_FILE_CREATE_H_
