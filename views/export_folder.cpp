/*
 * Keeps one folder path in the settings, written after a save and read back for the next; without
 * settings nothing is kept, and a remembered path that is no longer a folder is passed over.
 */
#include "export_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace vesk::ui {
namespace {

constexpr char kLastExportFolderKey[] = "export/lastFolder";

}  // namespace

QString ExportFolder(const QSettings* settings, const QString& fallback) {
  if (settings != nullptr) {
    const QString last = settings->value(QLatin1String(kLastExportFolderKey)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  }
  return fallback;
}

void RememberExportFolder(QSettings* settings, const QString& savedFile) {
  if (settings != nullptr) settings->setValue(QLatin1String(kLastExportFolderKey), QFileInfo(savedFile).absolutePath());
}

}  // namespace vesk::ui
