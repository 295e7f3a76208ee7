#include "ui_language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vesk::ui {
namespace {

const QString kTranslatorName = QStringLiteral("veskUiTranslator");
// Compiled in from res/translations/vesklogviewer_en.ts.
const QString kEnglishTranslation = QStringLiteral(":/i18n/vesklogviewer_en.qm");

}  // namespace

UiLanguage SystemUiLanguage(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return UiLanguage::English;
  const QString first = uiLanguages.front();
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
  if (auto* previous = app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(previous);
    delete previous;
  }
  if (language == UiLanguage::Chinese) return true;

  auto* translator = new QTranslator(&app);
  translator->setObjectName(kTranslatorName);
  if (!translator->load(kEnglishTranslation)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace vesk::ui
