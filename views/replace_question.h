#pragma once
// A save dialog asks before it lets the user pick a file that exists. When the viewer then saves
// under another name than the one picked (the extension that follows the chosen type, ".pdf" added
// to a report), the file under that name was never asked about: it is asked here, in the dialog's
// own words, so no file is replaced silently.
#include <QString>

class QWidget;

namespace vesk::ui {

// Whether `target` may be written: it is the file picked in the dialog (`picked`, which the dialog
// has asked about), it does not exist, or the user answers that it may be replaced.
bool MayReplace(QWidget* parent, const QString& picked, const QString& target);

}  // namespace vesk::ui
