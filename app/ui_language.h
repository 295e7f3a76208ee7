#pragma once
// The language of the viewer's texts. The texts in the code are the board's tools' own Chinese; an
// English translation is compiled in and installed on the application when English is chosen.
#include <optional>

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace vesk::ui {

enum class UiLanguage { Chinese, English };

// Chinese when the user's first preferred UI language (QLocale::uiLanguages()) is Chinese, in any
// script or region; English for anything else, the "C" locale included.
UiLanguage SystemUiLanguage(const QStringList& uiLanguages);

// "zh" or "en", as --lang takes them; nothing for any other name.
std::optional<UiLanguage> ParseUiLanguage(const QString& name);

// Makes every text created from now on use language, replacing the language set before: English
// translates the viewer's texts, Chinese translates Qt's own (its dialogs and buttons). Returns false
// when the translation cannot be loaded (the texts then stay as written). The translator is a child
// of app, so nothing outlives it.
bool UseUiLanguage(QCoreApplication& app, UiLanguage language);

}  // namespace vesk::ui
