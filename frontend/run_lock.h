// One run of the front end at a time in a directory: the pipeline's work files have fixed
// names, so two runs side by side would write into each other's files. A run holds an flock()
// on the lock file while it works; the lock ends with the process, so a run that was killed
// leaves nothing that stops the next one.
#ifndef VIN_FRONTEND_RUN_LOCK_H_
#define VIN_FRONTEND_RUN_LOCK_H_

namespace vin {

inline constexpr const char* kLockFileName = "vindrer3.lck";

enum class LockResult { kHeld, kBusy, kFailed };

// Takes the lock of the current directory without waiting. While held, the lock file is
// removed again when the program ends (also through exit()).
LockResult LockRunDirectory();

// Removes the lock file and lets the lock go; safe to call from a signal handler.
void ReleaseRunDirectory();

}  // namespace vin

#endif  // VIN_FRONTEND_RUN_LOCK_H_
