#pragma once
// Where the save dialogs of the viewer start: the folder the last export or report went to, in any
// view and after a restart, else the folder the views read.
#include <QString>

class QSettings;

namespace vesk::ui {

// The remembered folder when it still exists, else `fallback`.
QString ExportFolder(const QSettings* settings, const QString& fallback);
// Remembers the folder of a file just saved.
void RememberExportFolder(QSettings* settings, const QString& savedFile);

}  // namespace vesk::ui
