/*
 * Picks a UI language from a list of locales or a name, and swaps the application's translator to
 * match. The translator is found again by its object name, not through a variable, so the
 * application object holds all the state and a later call replaces what an earlier one installed.
 */
#include "ui_language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vesk::ui {
namespace {

const QString kTranslatorName = QStringLiteral("veskUiTranslator");
// Compiled in from res/translations/vesklogviewer_en.ts.
const QString kEnglishTranslation = QStringLiteral(":/i18n/vesklogviewer_en.qm");
// Qt's own texts in Chinese, compiled in from Debian's qt6-translations-l10n.
const QString kQtChineseTranslation = QStringLiteral(":/i18n/qtbase_zh_CN.qm");

void RemoveTranslator(QCoreApplication& app, const QString& name) {
  // Finds nothing on the first call, which is no error.
  if (auto* previous = app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(previous);
    delete previous;
  }
}

bool InstallTranslator(QCoreApplication& app, const QString& name, const QString& file) {
  auto* translator = new QTranslator(&app);
  translator->setObjectName(name);
  // A translator that failed to load is deleted at once, or it would stay a child of the
  // application under the name RemoveTranslator looks for.
  if (!translator->load(file)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

UiLanguage SystemUiLanguage(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return UiLanguage::English;
  const QString first = uiLanguages.front();
  // The separator belongs to the test: "zh", "zh-Hans-CN" and "ZH_tw" match, while "zha-CN",
  // another language's code, does not.
  const bool chinese = first.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0 ||
                       first.startsWith(QLatin1String("zh-"), Qt::CaseInsensitive) ||
                       first.startsWith(QLatin1String("zh_"), Qt::CaseInsensitive);
  return chinese ? UiLanguage::Chinese : UiLanguage::English;
}

std::optional<UiLanguage> ParseUiLanguage(const QString& name) {
  if (name == QLatin1String("zh")) return UiLanguage::Chinese;
  if (name == QLatin1String("en")) return UiLanguage::English;
  return std::nullopt;
}

bool UseUiLanguage(QCoreApplication& app, UiLanguage language) {
  RemoveTranslator(app, kTranslatorName);
  // The viewer's texts are Chinese in the code, Qt's are English: each language needs one of them
  // translated.
  if (language == UiLanguage::Chinese) return InstallTranslator(app, kTranslatorName, kQtChineseTranslation);
  return InstallTranslator(app, kTranslatorName, kEnglishTranslation);
}

}  // namespace vesk::ui
