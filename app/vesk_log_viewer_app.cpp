#include "vesk_log_viewer_app.h"

#include <QSettings>

#include "log_folder.h"
#include "message_presenter.h"
#include "vesk_log_viewer_dlg.h"

namespace vesk::ui {

CVeskLogViewerApp::CVeskLogViewerApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("VeskLogViewer"));
  setWindowIcon(ApplicationIcon());
}

int CVeskLogViewerApp::InitInstance() {
  MessageBoxPresenter messages;
  QSettings settings(QStringLiteral("VeskLogViewer"), QStringLiteral("VeskLogViewer"));
  CVeskLogViewerDlg dialog(messages);
  dialog.SetSettings(&settings);
  OpenStartFolder(dialog, arguments());
  dialog.exec();
  return 0;
}

}  // namespace vesk::ui
