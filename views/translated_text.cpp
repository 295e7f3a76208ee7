#include "translated_text.h"

#include <array>

#include <QCoreApplication>
#include <QRegularExpression>
#include "utf8_text.h"

namespace vesk::ui {
namespace {

// The core's failures and notices share one context; its headings are the views' names. The
// translation tools read QT_TRANSLATE_NOOP only as it is written, hence no shorter macro.
constexpr const char* kLogTextContext = "vesk::ui::LogText";

// The views' names, as the core spells their headings; the main window's buttons use the same.
constexpr std::array kViewNames{
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "离线交易"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "交易记录"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "故障记录"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "总累数据"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "计量板信息"),
    QT_TRANSLATE_NOOP("vesk::ui::ViewName", "调试记录"),
};

// The load failures.
constexpr std::array kLoadFailures{
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "打开文件失败！"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "文件太大！"),
};

// The one-record views' column titles and the configuration's group headings: the layouts' own
// texts, not the log file's.
constexpr std::array kLayoutTexts{
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "类型"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "字段"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "数值"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "液压配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "加油点枪配置"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "阀配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "时间参数配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "定量配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "显示配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "凑整配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "油品单价配置数据"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "计量板软硬件版本信息"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "其它配置"),
};

// The core's notices with their numbers as %1, %2, ... in the order they appear.
constexpr std::array kNoticePatterns{
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "文件在读取时变短：打开时 %1 字节，只读到 %2 字节。"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "文件长度 %1 字节，不是记录长度 %2 字节的整数倍：最后一条记录只有 %3 字节，文件中没有的字段显示为空。"),
    QT_TRANSLATE_NOOP("vesk::ui::LogText", "文件长度 %1 字节，不足一条记录的 %2 字节：文件中没有的字段显示为空。"),
};

// The pattern as a regular expression that captures each number.
QRegularExpression NoticeExpression(const QString& pattern) {
  QString expression = QRegularExpression::escape(pattern);
  static const QRegularExpression placeholder(QStringLiteral(R"(\\%\d)"));
  expression.replace(placeholder, QStringLiteral(R"((\d+))"));
  return QRegularExpression(QLatin1Char('^') + expression + QLatin1Char('$'));
}

}  // namespace

QString TranslatedText(const char* context, std::string_view source) {
  return QCoreApplication::translate(context, source.data());
}

QString LogText(std::string_view coreText) {
  const QString text = FromUtf8(coreText);
  for (const char* name : kViewNames) {
    if (coreText == name) return QCoreApplication::translate(kViewNameContext, name);
  }
  for (const char* fixed : kLayoutTexts) {
    if (coreText == fixed) return QCoreApplication::translate(kLogTextContext, fixed);
  }
  for (const std::string_view failure : kLoadFailures) {
    // Alone, or followed by the reason, as the checks list a file they cannot load.
    if (coreText == failure) return QCoreApplication::translate(kLogTextContext, failure.data());
    if (coreText.starts_with(failure) && coreText.substr(failure.size()).starts_with(' ')) {
      return QCoreApplication::translate(kLogTextContext, failure.data()) + FromUtf8(coreText.substr(failure.size()));
    }
  }
  for (const char* pattern : kNoticePatterns) {
    const QString source = QString::fromUtf8(pattern);
    const QString translated = QCoreApplication::translate(kLogTextContext, pattern);
    if (translated == source) continue;  // no translation installed: the core's text is the one to show
    const QRegularExpressionMatch match = NoticeExpression(source).match(text);
    if (!match.hasMatch()) continue;
    QString result = translated;
    // arg() fills the lowest placeholder left, so a translation may put the numbers in any order.
    for (int number = 1; number <= match.lastCapturedIndex(); ++number) result = result.arg(match.captured(number));
    return result;
  }
  return text;
}

}  // namespace vesk::ui
