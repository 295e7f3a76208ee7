// Opens the viewer in Chinese in the working directory, presses through all seven views (the hidden button
// 1005 by code), queries each on side A and saves a picture of the window per view into the folder
// given as the only argument. Used by scripts/screenshots.sh under Xvfb.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "list_ctrl_h.h"
#include "main_window_template.h"
#include "message_presenter.h"
#include "record_view.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"

namespace {

class PrintingPresenter final : public vesk::ui::MessagePresenter {
 public:
  void ShowMessage(QWidget*, const QString& text) override {
    std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
  }
};

void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("VeskLogViewer"));
  // The pictures show the Chinese texts, whatever the machine's language.
  vesk::ui::UseUiLanguage(app, vesk::ui::UiLanguage::Chinese);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR (run in the folder of the logs)\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  PrintingPresenter messages;
  vesk::ui::CVeskLogViewerDlg dialog(messages);
  dialog.show();
  dialog.activateWindow();
  Settle(300);

  int failures = 0;
  int index = 1;
  for (const auto& entry : vesk::ui::kNavigationButtons) {
    if (entry.visible) {
      dialog.button(entry.id)->click();
    } else {
      dialog.OpenView(entry.view);
    }
    vesk::ui::RecordView* view = dialog.view(entry.view);
    view->queryButton()->click();
    // Select a row so the pictures show the highlight and the focus rectangle too.
    if (view->list()->GetItemCount() > 2) {
      view->list()->setFocus();
      view->list()->setCurrentIndex(view->list()->model()->index(1, 0));
    }
    Settle(300);
    const QString name = QStringLiteral("%1-%2.png")
                             .arg(index++, 2, 10, QLatin1Char('0'))
                             .arg(QString::fromUtf8(view->descriptor().cliName.data(),
                                                    static_cast<qsizetype>(view->descriptor().cliName.size())));
    const QPixmap picture = dialog.screen()->grabWindow(dialog.winId());
    if (picture.isNull() || !picture.save(out.filePath(name))) {
      std::fprintf(stderr, "could not save %s\n", name.toUtf8().constData());
      ++failures;
    } else {
      std::printf("%s: %d rows\n", name.toUtf8().constData(), view->list()->GetItemCount());
    }
  }
  return failures == 0 ? 0 : 1;
}
