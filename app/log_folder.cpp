#include "log_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include "vesk_log_viewer_dlg.h"

namespace vesk::ui {
namespace {

const QString kLastFolderKey = QStringLiteral("lastFolder");

}  // namespace

bool IsReadableFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QFileInfo info(folder);
  return info.isDir() && info.isReadable();
}

QString RememberedFolder(const QSettings& settings) { return settings.value(kLastFolderKey).toString(); }

void RememberFolder(QSettings& settings, const QString& folder) { settings.setValue(kLastFolderKey, folder); }

QString DroppedFolder(const QMimeData& dropped) {
  for (const QUrl& url : dropped.urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (!info.exists()) continue;
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  }
  return {};
}

void OpenStartFolder(CVeskLogViewerDlg& dialog, const QStringList& folders) {
  if (!folders.isEmpty()) {
    if (dialog.OpenFolder(folders.front())) return;
  } else if (dialog.settings() != nullptr) {
    const QString remembered = RememberedFolder(*dialog.settings());
    // A remembered folder that has gone since is not worth a message: the user named none.
    if (IsReadableFolder(remembered) && dialog.OpenFolder(remembered)) return;
  }
  dialog.OpenWorkingDirectory();
}

}  // namespace vesk::ui
