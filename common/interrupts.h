// Ctrl-C, a hang-up or a kill while the pipeline runs. The front end and the interpreter both
// catch SIGINT, SIGTERM and SIGHUP: while a program they started runs, the signal is passed on
// to it and remembered, and once it has ended the caller stops and cleans up; with no program
// running, the idle cleanup runs in the handler itself and the program ends at once.
#ifndef VIN_COMMON_INTERRUPTS_H_
#define VIN_COMMON_INTERRUPTS_H_

#include <sys/types.h>

namespace vin {

// The status a program ends with when a signal stopped it: the shells' 128 + signal.
inline constexpr int kInterruptedStatusBase = 128;

// Installs the handlers; a signal the program was started with ignored stays ignored.
// `idleCleanup` (may be null) must be safe in a signal handler.
void CatchInterrupts(void (*idleCleanup)());

// The first signal that asked the run to stop, 0 while none has.
int InterruptSignal();

// RunProgram names the program it waits for, 0 once it has ended.
void SetRunningProgram(pid_t pid);

}  // namespace vin

#endif  // VIN_COMMON_INTERRUPTS_H_
