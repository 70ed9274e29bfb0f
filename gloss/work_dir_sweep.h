// The work directories of vingloss's runs outlive a run only when vingloss was killed (SIGKILL,
// a crash, the machine's out-of-memory killer). Each run holds a lock on its directory for as
// long as it lives, and the kernel lets the lock go with the process, so a start can tell a
// dead run's directory from a live one and remove only the dead.
#ifndef VIN_GLOSS_WORK_DIR_SWEEP_H_
#define VIN_GLOSS_WORK_DIR_SWEEP_H_

#include <string>

#include "common/child_process.h"

namespace vin::gloss {

// The name every work directory has under the temporary directory; mkdtemp fills the Xs.
inline constexpr const char* kWorkDirPattern = "vingloss-work.XXXXXX";

// $TMPDIR, else /tmp.
std::string workDirBase();

// Takes the run's lock of the directory it just made: a descriptor that holds it, for a
// Descriptor to own, or -1 when the lock could not be had (another process holds it).
int lockWorkDir(const std::string& path);

// Removes the directories in `base` that match the pattern, belong to this user and whose lock
// no process holds. An empty one is left alone while young: its run may not have locked it yet.
// Returns how many were removed.
int sweepStaleWorkDirs(const std::string& base);

// A directory made by mkdtemp under $TMPDIR (or /tmp), removed with its files, and locked for
// as long as it lives, so that a sweep never takes it for a dead run's.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Descriptor lock_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_WORK_DIR_SWEEP_H_
