#pragma once
// The viewer's command line: VeskLogViewer [--lang en|zh] [FOLDER].
#include <optional>

#include <QString>
#include <QStringList>

#include "ui_language.h"

namespace vesk::ui {

struct StartOptions {
  // Unset: the system's UI language decides.
  std::optional<UiLanguage> language;
  // The arguments after the options; the first names the folder to open.
  QStringList folders;
  bool help = false;
  // For the terminal: the usage when help is asked for.
  QString helpText;
  // Why the command line cannot be used; empty when it can.
  QString error;
};

// arguments as QCoreApplication::arguments() gives them, the program's name first.
StartOptions ParseStartOptions(const QStringList& arguments);

}  // namespace vesk::ui
