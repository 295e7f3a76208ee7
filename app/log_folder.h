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

// Holds at least one file named as a view reads it ("trans_record_A.bin", ...), of either side.
bool HoldsLogFile(const QString& folder);

// The folder a path given to the viewer names: a folder as it is, an existing file as the folder
// holding it.
QString FolderOf(const QString& path);

// The folder remembered by RememberFolder, or an empty text.
QString RememberedFolder(const QSettings& settings);
void RememberFolder(QSettings& settings, const QString& folder);

// The first local path dropped: a folder as it is, a file as the folder holding it; empty when
// nothing dropped is a local file or folder.
QString DroppedFolder(const QMimeData& dropped);

// At start: the folder named by the first of the command line's arguments, or the folder of the
// file it names, shown with its overview (a message and the working directory when it cannot be
// opened). The other starts leave the view area empty. Without one, the
// working directory when it holds a log file: started among one station's dumps, the viewer
// shows them, not the folder remembered from another station. Else the remembered folder if it
// can still be read, else the working directory.
void OpenStartFolder(CVeskLogViewerDlg& dialog, const QStringList& folders);

}  // namespace vesk::ui
