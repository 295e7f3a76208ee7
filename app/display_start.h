#pragma once
// Qt ends a program with abort() when its platform cannot start, and on X11 that happens whenever
// the display closes the connection before it is set up, which an X server does now and then while
// other clients connect at the same moment (a window manager starting, a screenshot tool): about
// one start in thirty, and "SIGABRT before the window showed" for the user. While it lives,
// DisplayStartGuard turns that into another try: the program starts itself afresh, a few times
// with a growing pause, and when the display still refuses (or the platform fails for another
// reason) it says so on stderr and ends with status 1, not with a crash.
#include <string>
#include <vector>

namespace vesk::ui {

class DisplayStartGuard {
 public:
  // Keeps the command line as given: QApplication takes its own options out of argv.
  DisplayStartGuard(int argc, char** argv);
  ~DisplayStartGuard();
  DisplayStartGuard(const DisplayStartGuard&) = delete;
  DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

// How many starts the guard makes in all before it gives up.
inline constexpr int kDisplayStartAttempts = 5;

}  // namespace vesk::ui
