#include "display_start.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <QByteArray>
#include <QString>
#endif

namespace vesk::ui {

#ifdef Q_OS_WIN

// Windows' platform does not connect to a display server: nothing to guard.
DisplayStartGuard::DisplayStartGuard(int, char**) {}
DisplayStartGuard::~DisplayStartGuard() = default;

#else

namespace {

// The start's number, passed to the next start in its environment.
constexpr const char* kAttemptVariable = "VESK_VIEWER_DISPLAY_ATTEMPT";

// A message handler is a plain function: what it needs lives here, for the guard's lifetime only.
struct StartState {
  QtMessageHandler previous = nullptr;
  std::vector<std::string> arguments;
  bool refused = false;  // the platform said it could not connect to the display
};
StartState* g_start = nullptr;

int AttemptOfThisStart() {
  const char* value = std::getenv(kAttemptVariable);
  const int attempt = value != nullptr ? std::atoi(value) : 1;
  return attempt >= 1 ? attempt : 1;
}

[[noreturn]] void StartAgain(int nextAttempt) {
  ::setenv(kAttemptVariable, std::to_string(nextAttempt).c_str(), 1);
  // The server was busy with other clients: give it longer each time.
  std::this_thread::sleep_for(std::chrono::milliseconds(100 * (nextAttempt - 1)));
  std::vector<char*> argv;
  for (std::string& argument : g_start->arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  ::execvp(argv.front(), argv.data());
  // Neither could start it: end as a failed start would, with the reason.
  std::fprintf(stderr, "VeskLogViewer: could not start again: %s\n", std::strerror(errno));
  std::_Exit(1);
}

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && context.category != nullptr && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
      message.startsWith(QLatin1String("could not connect to display"))) {
    g_start->refused = true;
  }
  if (type != QtFatalMsg) {
    g_start->previous(type, context, message);
    return;
  }
  const int attempt = AttemptOfThisStart();
  if (g_start->refused && attempt < kDisplayStartAttempts) StartAgain(attempt + 1);
  const QByteArray text = message.toLocal8Bit();
  if (g_start->refused) {
    std::fprintf(stderr, "VeskLogViewer: the display refused the connection at each of %d starts.\n%s\n", attempt,
                 text.constData());
  } else {
    std::fprintf(stderr, "VeskLogViewer: %s\n", text.constData());
  }
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

DisplayStartGuard::DisplayStartGuard(int argc, char** argv) {
  static StartState state;
  state.arguments.assign(argv, argv + argc);
  state.refused = false;
  g_start = &state;
  state.previous = qInstallMessageHandler(OnStartMessage);
}

DisplayStartGuard::~DisplayStartGuard() {
  qInstallMessageHandler(g_start->previous);
  g_start = nullptr;
  // Started: whatever the program starts in turn starts afresh.
  ::unsetenv(kAttemptVariable);
}

#endif

}  // namespace vesk::ui
