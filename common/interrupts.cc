/*
 * Keeps the first signal, the running program's pid and the cleanup pointer in volatile globals
 * that the handler shares with ordinary code. The handler either forwards the signal and returns,
 * or cleans up and exits.
 */
#include "common/interrupts.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace vin {
namespace {

volatile sig_atomic_t caughtSignal = 0;
volatile pid_t runningProgram = 0;
void (*volatile cleanup)() = nullptr;

void OnSignal(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
  // Read once, so the test and the kill use the same pid.
  pid_t program = runningProgram;
  if (program > 0) {
    // A Ctrl-C at the terminal reaches the program too; a kill aimed at us alone does not.
    ::kill(program, signal);
    return;
  }
  if (cleanup != nullptr) cleanup();
  ::_exit(kInterruptedStatusBase + signal);
}

}  // namespace

void CatchInterrupts(void (*idleCleanup)()) {
  cleanup = idleCleanup;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old;
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted restartable system calls resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

int InterruptSignal() { return caughtSignal; }

void SetRunningProgram(pid_t pid) { runningProgram = pid; }

}  // namespace vin
