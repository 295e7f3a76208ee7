#include "vesk_log_viewer_app.h"

#include "message_presenter.h"
#include "vesk_log_viewer_dlg.h"

namespace vesk::ui {

CVeskLogViewerApp::CVeskLogViewerApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("VeskLogViewer"));
  setWindowIcon(ApplicationIcon());
}

int CVeskLogViewerApp::InitInstance() {
  MessageBoxPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.exec();
  return 0;
}

}  // namespace vesk::ui
