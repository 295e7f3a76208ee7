#pragma once
// Stopping a running export cleanly: Ctrl+C and SIGTERM (SIGHUP, a closed terminal, where there is
// one; Ctrl+Break on Windows) only note which signal came. The export reads the note between units,
// stops, and removes its partial files; the files of an earlier export stay as they were. A second
// signal of the same kind ends the program at once, for a user who will not wait.
namespace vesk::fleet {

// Installs the handlers; call once, before the export starts.
void CatchStopSignals();

// The signal that asked the export to stop, or 0 while none has.
int CaughtStopSignal();

// The exit status of a program stopped by `signal`, as a shell gives it: 128 + its number (130
// for Ctrl+C, 143 for SIGTERM).
constexpr int StoppedExitStatus(int signal) { return 128 + signal; }

}  // namespace vesk::fleet
