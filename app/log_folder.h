#pragma once
// The folder the viewer reads its log files from: checking one, remembering the last one opened
// for the next start, the folder of something dropped on the window, and the folder at start.
#include <QString>
#include <QStringList>

class QMimeData;
class QSettings;

namespace vesk::ui {

class CVeskLogViewerDlg;

// Exists, is a folder, and its entries can be listed.
bool IsReadableFolder(const QString& folder);

// The folder remembered by RememberFolder, or an empty text.
QString RememberedFolder(const QSettings& settings);
void RememberFolder(QSettings& settings, const QString& folder);

// The first local path dropped: a folder as it is, a file as the folder holding it; empty when
// nothing dropped is a local file or folder.
QString DroppedFolder(const QMimeData& dropped);

// At start: the folder named by the first of the command line's folder arguments (a message and
// the working directory when it cannot be opened); without one, the remembered folder if it can
// still be read, else the working directory.
void OpenStartFolder(CVeskLogViewerDlg& dialog, const QStringList& folders);

}  // namespace vesk::ui
