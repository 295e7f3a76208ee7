#pragma once
// The application object: starts Qt and runs the main window modally; the program ends when the
// main window closes. The command line may choose the language and name the folder to open
// (VeskLogViewer [--lang en|zh] [FOLDER]); the last folder opened is kept in the user's settings for
// the next start.
#include <QApplication>

namespace vesk::ui {

class CVeskLogViewerApp final : public QApplication {
  Q_OBJECT

 public:
  CVeskLogViewerApp(int& argc, char** argv);

  // Runs the main window until it closes; 2 without a window when the command line is wrong.
  int InitInstance();
};

}  // namespace vesk::ui
