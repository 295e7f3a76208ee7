#pragma once
// The application object: starts Qt and runs the main window modally; the program ends when the
// main window closes. It takes no command line and keeps no settings.
#include <QApplication>

namespace vesk::ui {

class CVeskLogViewerApp final : public QApplication {
  Q_OBJECT

 public:
  CVeskLogViewerApp(int& argc, char** argv);

  // Runs the main window until it closes.
  int InitInstance();
};

}  // namespace vesk::ui
