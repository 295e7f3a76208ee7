/*
 * Takes a start from the command line to the closing of the main window. A wrong command line or a
 * request for help ends it before any window is made; otherwise the language, the settings and the
 * dialog are set up in that order.
 */
#include "vesk_log_viewer_app.h"

#include <cstdio>

#include <QLocale>
#include <QMessageBox>
#include <QSettings>

#include "log_folder.h"
#include "message_presenter.h"
#include "start_options.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"

namespace vesk::ui {
namespace {

// To the terminal; a program of the Windows GUI subsystem has none, so there it is a box.
void TellUser(const QString& text, bool problem) {
  std::fputs(text.toLocal8Bit().constData(), problem ? stderr : stdout);
  std::fputc('\n', problem ? stderr : stdout);
#ifdef Q_OS_WIN
  QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information, QCoreApplication::applicationName(), text,
                  QMessageBox::Ok);
  box.exec();
#endif
}

}  // namespace

CVeskLogViewerApp::CVeskLogViewerApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("VeskLogViewer"));
  setWindowIcon(ApplicationIcon());
}

int CVeskLogViewerApp::InitInstance() {
  const StartOptions options = ParseStartOptions(arguments());
  if (!options.error.isEmpty()) {
    TellUser(applicationName() + QStringLiteral(": ") + options.error, true);
    return 2;
  }
  if (options.help) {
    TellUser(options.helpText, false);
    return 0;
  }
  // Must come before the dialog, whose constructor translates its captions once. --lang wins over
  // the system's language.
  UseUiLanguage(*this, options.language.value_or(SystemUiLanguage(QLocale::system().uiLanguages())));

  // The presenter and the settings are declared before the dialog that uses them, so they are
  // destroyed after it.
  MessageBoxPresenter messages;
  QSettings settings(QStringLiteral("VeskLogViewer"), QStringLiteral("VeskLogViewer"));
  CVeskLogViewerDlg dialog(messages);
  dialog.SetSettings(&settings);
  // Needs SetSettings first: the remembered folder is read through the dialog's settings.
  OpenStartFolder(dialog, options.folders);
  dialog.exec();
  return 0;
}

}  // namespace vesk::ui
