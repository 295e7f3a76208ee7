/*
 * Answers its questions about folders from the file system at the moment of the call and keeps one
 * folder in QSettings. OpenStartFolder ties the rest together: it tries a single source and,
 * unless that one opened, ends in the working directory.
 */
#include "log_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include "load_log_file.h"
#include "sides.h"
#include "view_kinds.h"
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

bool HoldsLogFile(const QString& folder) {
  if (folder.isEmpty()) return false;
  const auto path = QDir(folder).filesystemAbsolutePath();
  // Tries each view's prefix with each side and stops at the first regular file; a folder of that
  // name does not count.
  for (const ViewDescriptor& view : kViews) {
    for (const std::string_view side : kSides) {
      if (QFileInfo(LogFilePath(path, view.prefix, side)).isFile()) return true;
    }
  }
  return false;
}

QString FolderOf(const QString& path) {
  const QFileInfo info(path);
  // A path that does not exist comes back unchanged, so OpenFolder can name it in its message.
  return info.exists() && !info.isDir() ? info.absolutePath() : path;
}

QString RememberedFolder(const QSettings& settings) { return settings.value(kLastFolderKey).toString(); }

void RememberFolder(QSettings& settings, const QString& folder) { settings.setValue(kLastFolderKey, folder); }

QString DroppedFolder(const QMimeData& dropped) {
  for (const QUrl& url : dropped.urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    // Links and vanished files are passed over, so a later URL of the same drop can still count.
    if (!info.exists()) continue;
    return info.isDir() ? info.absoluteFilePath() : FolderOf(info.absoluteFilePath());
  }
  return {};
}

void OpenStartFolder(CVeskLogViewerDlg& dialog, const QStringList& folders) {
  if (!folders.isEmpty()) {
    // A failure has already shown its message; the window still needs a folder, so control goes on
    // to the last line.
    if (dialog.OpenFolderWithOverview(FolderOf(folders.front()))) return;
  } else if (HoldsLogFile(QDir::currentPath())) {
    // Not remembered: the next start elsewhere still finds the folder the user chose last.
  } else if (dialog.settings() != nullptr) {
    const QString remembered = RememberedFolder(*dialog.settings());
    // A remembered folder that has gone since is not worth a message: the user named none.
    if (IsReadableFolder(remembered) && dialog.OpenFolder(remembered)) return;
  }
  dialog.OpenWorkingDirectory();
}

}  // namespace vesk::ui
