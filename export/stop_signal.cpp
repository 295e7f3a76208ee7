#include "stop_signal.h"

#include <atomic>
#include <csignal>

namespace vesk::fleet {
namespace {

// Written by the handler, which may run on a thread of its own (Windows runs a console's Ctrl+C
// handler so): a lock-free atomic is safe there, where a lock or an allocation is not.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal) {
  caughtSignal.store(signal);
  // The next one of its kind is not caught: it ends the program as it would have.
  std::signal(signal, SIG_DFL);
}

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, NoteStopSignal);
  std::signal(SIGTERM, NoteStopSignal);
#ifdef SIGHUP
  std::signal(SIGHUP, NoteStopSignal);
#endif
#ifdef SIGBREAK
  std::signal(SIGBREAK, NoteStopSignal);
#endif
}

int CaughtStopSignal() { return caughtSignal.load(); }

}  // namespace vesk::fleet
