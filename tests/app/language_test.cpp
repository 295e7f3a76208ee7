// The viewer's language: the command line and the system choose it, and in English every text the
// user reads is the translation while the board's field names and the log files' own texts stay as
// they are. In Chinese, Qt's own texts (its dialogs, its buttons) are Chinese too.
#include <functional>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "check_dlg.h"
#include "compare_dlg.h"
#include "difference_columns.h"
#include "find_row_dialog.h"
#include "list_ctrl_h.h"
#include "overview_dlg.h"
#include "main_window_template.h"
#include "record_window.h"
#include "report_maker.h"
#include "record_window_models.h"
#include "start_options.h"
#include "station.h"
#include "timeline_chart.h"
#include "timeline_dlg.h"
#include "timeline_rows.h"
#include "translated_text.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"
#include "view_dialogs.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::Bytes;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::CListCtrlH;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::RecordView;
using vesk::ui::UiLanguage;

Q_DECLARE_METATYPE(std::optional<vesk::ui::UiLanguage>)
Q_DECLARE_METATYPE(vesk::ui::UiLanguage)

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Every view, made through its button (the hidden 1005 by code) so the window holds all seven.
void OpenEveryView(CVeskLogViewerDlg& dialog) {
  for (const auto& entry : vesk::ui::kNavigationButtons) dialog.OpenView(entry.view);
  dialog.OpenChecks();
  dialog.OpenTimeline();
}

// The texts a user reads in a window and everything in it: captions, buttons, labels, actions.
QSet<QString> ShownTexts(QWidget& window) {
  QSet<QString> texts{window.windowTitle()};
  for (auto* button : window.findChildren<QPushButton*>()) texts.insert(button->text());
  for (auto* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.insert(label->text());
  }
  for (auto* action : window.findChildren<QAction*>()) texts.insert(action->text());
  for (auto* dialog : window.findChildren<QDialog*>()) texts.insert(dialog->windowTitle());
  return texts;
}

const QRegularExpression& Han() {
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  return han;
}

// Whether a cell of a view's list holds a text of the log file (a code page 936 text field), which
// is shown as the board wrote it in any language.
bool IsLogText(const RecordView& view, int row, int column) {
  const vesk::FieldDef* field =
      view.descriptor().cellField(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
  return field != nullptr && field->encoding == vesk::CellEncoding::Text;
}

// Every title and cell of a list or table, but the cells that are the log file's own texts.
QStringList ModelTexts(const QAbstractItemModel& model, const std::function<bool(int row, int column)>& logText) {
  QStringList texts;
  for (int column = 0; column < model.columnCount(); ++column) {
    texts << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(); ++row) {
      if (logText(row, column)) continue;
      texts << model.data(model.index(row, column)).toString() << model.data(model.index(row, column), Qt::ToolTipRole).toString();
    }
  }
  return texts;
}

// The file a view reads for side A, in the working directory.
QString FileA(const RecordView& view) { return Text(view.descriptor().prefix).mid(2) + QStringLiteral("A.bin"); }

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(vesk::ui::UseUiLanguage(*qApp, UiLanguage::English)); }
  void cleanupTestCase() { vesk::ui::UseUiLanguage(*qApp, UiLanguage::Chinese); }

  void commandLine_data();
  void commandLine();
  void systemLanguage_data();
  void systemLanguage();
  void everyTextOfTheWindowIsEnglish();
  void messagesAndNoticesAreEnglish();
  void findWindowIsEnglish();
  void chineseAgainShowsTheSourceTexts();
  void nothingChineseInEnglishButTheLogFilesTexts();
  void qtsOwnTextsFollowTheLanguage();
};

void LanguageTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<std::optional<UiLanguage>>("language");
  QTest::addColumn<QStringList>("folders");
  QTest::addColumn<QString>("error");  // a part of the message; empty when none

  const std::optional<UiLanguage> none;
  QTest::newRow("nothing") << QStringList{} << none << QStringList{} << QString();
  QTest::newRow("folder") << QStringList{"/logs"} << none << QStringList{"/logs"} << QString();
  QTest::newRow("en and folder") << QStringList{"--lang", "en", "/logs"} << std::optional(UiLanguage::English)
                                 << QStringList{"/logs"} << QString();
  QTest::newRow("zh with =") << QStringList{"--lang=zh"} << std::optional(UiLanguage::Chinese) << QStringList{}
                             << QString();
  QTest::newRow("option after the folder") << QStringList{"/logs", "--lang", "en"}
                                           << std::optional(UiLanguage::English) << QStringList{"/logs"} << QString();
  // scripts/run-viewer.sh passes --lang zh before the user's own arguments.
  QTest::newRow("the last --lang wins") << QStringList{"--lang", "zh", "--lang", "en"}
                                        << std::optional(UiLanguage::English) << QStringList{} << QString();
  QTest::newRow("unknown language") << QStringList{"--lang", "fr", "/logs"} << none << QStringList{}
                                    << QStringLiteral("Unknown language 'fr' for --lang: use en or zh.");
  QTest::newRow("language in capitals") << QStringList{"--lang", "EN"} << none << QStringList{}
                                        << QStringLiteral("'EN'");
  QTest::newRow("no language") << QStringList{"--lang"} << none << QStringList{} << QStringLiteral("lang");
  QTest::newRow("unknown option") << QStringList{"--colour", "/logs"} << none << QStringList{}
                                  << QStringLiteral("colour");
}

void LanguageTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(std::optional<UiLanguage>, language);
  QFETCH(QStringList, folders);
  QFETCH(QString, error);

  const auto options = vesk::ui::ParseStartOptions(QStringList{QStringLiteral("VeskLogViewer")} + arguments);
  if (!error.isEmpty()) {
    QVERIFY2(options.error.contains(error), qPrintable(options.error));
    return;
  }
  QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
  QVERIFY(!options.help);
  QCOMPARE(options.language, language);
  QCOMPARE(options.folders, folders);
}

void LanguageTest::systemLanguage_data() {
  QTest::addColumn<QStringList>("uiLanguages");
  QTest::addColumn<UiLanguage>("expected");
  QTest::newRow("zh-CN") << QStringList{"zh-CN", "en-US"} << UiLanguage::Chinese;
  QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW"} << UiLanguage::Chinese;
  QTest::newRow("zh_CN") << QStringList{"zh_CN"} << UiLanguage::Chinese;
  QTest::newRow("zh") << QStringList{"zh"} << UiLanguage::Chinese;
  QTest::newRow("Chinese second") << QStringList{"en-GB", "zh-CN"} << UiLanguage::English;
  QTest::newRow("Zhuang is not Chinese") << QStringList{"zha"} << UiLanguage::English;
  QTest::newRow("C locale") << QStringList{"C"} << UiLanguage::English;
  QTest::newRow("none") << QStringList{} << UiLanguage::English;
}

void LanguageTest::systemLanguage() {
  QFETCH(QStringList, uiLanguages);
  QFETCH(UiLanguage, expected);
  QCOMPARE(vesk::ui::SystemUiLanguage(uiLanguages), expected);
}

void LanguageTest::everyTextOfTheWindowIsEnglish() {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  OpenEveryView(dialog);

  const struct {
    int button;
    ViewKind view;
    const char* english;
  } kViews[] = {
      {1000, ViewKind::Offline, "Offline transactions"}, {1001, ViewKind::Transactions, "Transactions"},
      {1002, ViewKind::Faults, "Faults"},                {1003, ViewKind::Config, "Configuration"},
      {1004, ViewKind::Totalizer, "Totalizers"},         {1005, ViewKind::CalculatorInfo, "Board information"},
      {1012, ViewKind::Debug, "Debug trace"},
  };
  for (const auto& row : kViews) {
    QCOMPARE(dialog.button(row.button)->text(), QString::fromUtf8(row.english));
    QCOMPARE(dialog.view(row.view)->headingLabel()->text(), QString::fromUtf8(row.english));
  }
  QCOMPARE(dialog.button(1014)->text(), QStringLiteral("Data checks"));
  QCOMPARE(dialog.checksView()->headingLabel()->text(), QStringLiteral("Data checks"));
  QCOMPARE(dialog.button(1015)->text(), QStringLiteral("Timeline"));
  QCOMPARE(dialog.timelineView()->headingLabel()->text(), QStringLiteral("Timeline"));
  QCOMPARE(dialog.button(1013)->text(), QStringLiteral("Open folder…"));
  QCOMPARE(dialog.button(1016)->text(), QStringLiteral("Compare…"));
  // The comparison of the working directory (no log file) with the samples.
  dialog.CompareWith(QStringLiteral(VESK_SAMPLES_DIR));
  QCOMPARE(dialog.compareView()->headingLabel()->text(), QStringLiteral("Compare"));
  const QString compareNotice = dialog.compareView()->noticeLabel()->text();
  QVERIFY2(compareNotice.startsWith(QStringLiteral("Earlier: folder open ")) &&
               compareNotice.contains(QStringLiteral(" (latest delivery: none) → later: folder compared with ")),
           qPrintable(compareNotice));
  // The overview of the working directory, which holds no log file.
  QCOMPARE(dialog.button(1017)->text(), QStringLiteral("Overview"));
  dialog.button(1017)->click();
  QCOMPARE(dialog.overviewView()->headingLabel()->text(), QStringLiteral("Overview"));
  const QString overviewNotice = dialog.overviewView()->noticeLabel()->text();
  QCOMPARE(overviewNotice, QStringLiteral("No record with a date. The checks found no problem."));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("VESK+ Log Analysis Tool V1.0.4"));
  const RecordView& debug = *dialog.view(ViewKind::Debug);
  QCOMPARE(debug.queryButton()->text(), QStringLiteral("Query"));
  QCOMPARE(debug.filterButton()->text(), QStringLiteral("Filter"));
  QCOMPARE(debug.list()->copyAction()->text(), QStringLiteral("Copy"));
  QCOMPARE(debug.list()->findAction()->text(), QStringLiteral("Find…"));

  // The record window, made on first use, speaks the same language.
  vesk::ui::RecordWindow record(debug.descriptor(), nullptr);
  QCOMPARE(record.previousButton()->text(), QStringLiteral("Previous"));
  QCOMPARE(record.nextButton()->text(), QStringLiteral("Next"));
  QStringList columns;
  for (int column = 0; column < record.fieldsView()->model()->columnCount(); ++column) {
    columns << record.fieldsView()->model()->headerData(column, Qt::Horizontal).toString();
  }
  QCOMPARE(columns, QStringList({"Field", "Offset", "Length", "Bytes", "Value", "Flags", "Data checks"}));

  // Nothing else anywhere in the window, and no Chinese left.
  QSet<QString> expected{QStringLiteral("VESK+ Log Analysis Tool V1.0.4"), QStringLiteral("Open folder…"),
                         QStringLiteral("Query"),          QStringLiteral("Filter"),
                         QStringLiteral("Fueling point:"), QStringLiteral("Start time:"),
                         QStringLiteral("End time:"),      QStringLiteral("Copy"),
                         QStringLiteral("Find…"),          QStringLiteral("View Record…"),
                         QStringLiteral("Export…"),        QStringLiteral("Data checks"),
                         QStringLiteral("Timeline"),       QStringLiteral("All"),
                         QStringLiteral("Compare…"),       QStringLiteral("Compare"),
                         compareNotice,                    QStringLiteral("Overview"),
                         overviewNotice,                   QStringLiteral("Report…"),
                         QStringLiteral("Open in New Window")};
  for (const auto& row : kViews) expected.insert(QString::fromUtf8(row.english));
  const QSet<QString> shown = ShownTexts(dialog);
  QCOMPARE(shown, expected);
  for (const QString& text : shown) QVERIFY2(!text.contains(Han()), qPrintable(text));

  // The side letters and the board's field names are not the viewer's to translate; the
  // one-record views' own titles are.
  QCOMPARE(debug.sideCombo()->itemText(0), QStringLiteral("A"));
  const QHash<QString, QString> ownTitles{{QStringLiteral("类型"), QStringLiteral("Type")},
                                          {QStringLiteral("字段"), QStringLiteral("Field")},
                                          {QStringLiteral("数值"), QStringLiteral("Value")}};
  for (RecordView* view : dialog.views()) {
    const auto* model = view->list()->model();
    QCOMPARE(static_cast<std::size_t>(model->columnCount()), view->descriptor().columnTitles.size());
    for (int column = 0; column < model->columnCount(); ++column) {
      const QString title = Text(view->descriptor().columnTitles[static_cast<std::size_t>(column)]);
      QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), ownTitles.value(title, title));
    }
  }
}

void LanguageTest::messagesAndNoticesAreEnglish() {
  ScopedWorkingDirectory cwd;
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  OpenEveryView(dialog);
  const QString missing = QDir(cwd.path()).filePath(QStringLiteral("missing"));
  QVERIFY(!dialog.OpenFolder(missing));
  QCOMPARE(messages.messages.value(0), QStringLiteral("Failed to open the folder!"));
  QCOMPARE(messages.details.value(0), QDir::toNativeSeparators(missing) + QStringLiteral(": No such folder"));

  RecordView& transactions = *dialog.view(ViewKind::Transactions);
  transactions.queryButton()->click();
  QCOMPARE(messages.messages.value(1), QStringLiteral("Failed to open the file!"));
  vesk::ui::CCheckDlg& checks = *dialog.checksView();
  checks.queryButton()->click();
  QCOMPARE(checks.noticeLabel()->text(), QStringLiteral("This fueling point has no delivery file to check."));
  vesk::test::WriteFile(FileA(transactions), Bytes(2 * 1024 * 1024, 0));
  transactions.queryButton()->click();
  QCOMPARE(messages.messages.value(2), QStringLiteral("File too large!"));

  // The notices keep the core's numbers: 10 of the totalizer's 66 bytes; a fault file with one
  // whole 64-byte record and 20 bytes of the next.
  RecordView& totals = *dialog.view(ViewKind::Totalizer);
  vesk::test::WriteFile(FileA(totals), Bytes(10, 0));
  totals.queryButton()->click();
  QCOMPARE(totals.noticeLabel()->text(),
           QStringLiteral("The file has 10 bytes, less than one record of 66 bytes: "
                          "fields the file does not hold are shown empty."));
  RecordView& faults = *dialog.view(ViewKind::Faults);
  vesk::test::WriteFile(FileA(faults), Bytes(64 + 20, 0));
  faults.queryButton()->click();
  QCOMPARE(faults.noticeLabel()->text(),
           QStringLiteral("The file has 84 bytes, not a whole number of 64-byte records: the last record has only "
                          "20 bytes, and fields the file does not hold are shown empty."));
  QCOMPARE(faults.list()->GetItemCount(), 2);
  QCOMPARE(messages.messages.size(), 3);

  // A file that shrank while read cannot be made here; its notice as the core words it.
  QCOMPARE(vesk::ui::LogText("文件在读取时变短：打开时 2048 字节，只读到 1000 字节。"),
           QStringLiteral("The file became shorter while it was read: 2048 bytes when opened, only 1000 bytes read."));
  // A text the viewer does not know is shown as the core gave it, not lost.
  QCOMPARE(vesk::ui::LogText("文件长度 abc 字节"), QStringLiteral("文件长度 abc 字节"));
}

void LanguageTest::findWindowIsEnglish() {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.OpenView(ViewKind::Config);
  vesk::ui::CListCtrlH& list = *dialog.view(ViewKind::Config)->list();
  list.ShowFindDialog();
  vesk::ui::FindRowDialog& find = *list.findDialog();
  QCOMPARE(find.windowTitle(), QStringLiteral("Find"));
  QCOMPARE(find.nextButton()->text(), QStringLiteral("Next"));
  QCOMPARE(find.previousButton()->text(), QStringLiteral("Previous"));
  find.textEdit()->setText(QStringLiteral("zzz"));
  find.nextButton()->click();
  QCOMPARE(find.statusLabel()->text(), QStringLiteral("Cannot find “zzz”"));
  const QSet<QString> shown = ShownTexts(find);
  QCOMPARE(shown, (QSet<QString>{QStringLiteral("Find"), QStringLiteral("Find what:"), QStringLiteral("Next"),
                                 QStringLiteral("Previous"), QStringLiteral("Cannot find “zzz”")}));
  find.close();
}

void LanguageTest::chineseAgainShowsTheSourceTexts() {
  QVERIFY(vesk::ui::UseUiLanguage(*qApp, UiLanguage::Chinese));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.OpenView(ViewKind::Transactions);
  QCOMPARE(dialog.button(1001)->text(), QStringLiteral("交易记录"));
  QCOMPARE(dialog.view(ViewKind::Transactions)->queryButton()->text(), QStringLiteral("查询"));
  QCOMPARE(dialog.windowTitle(), Text(vesk::ui::kMainCaption));
  // A notice is the core's own text to the byte.
  const char* notice = "文件长度 84 字节，不是记录长度 64 字节的整数倍：最后一条记录只有 20 字节，文件中没有的字段显示为空。";
  QCOMPARE(vesk::ui::LogText(notice), QString::fromUtf8(notice));
}

void LanguageTest::nothingChineseInEnglishButTheLogFilesTexts() {
  // The samples, and beside them a totalizer file too large to load: the checks list that failure.
  QTemporaryDir folder;
  for (const QString& name : QDir(QStringLiteral(VESK_SAMPLES_DIR)).entryList({QStringLiteral("*.bin")}, QDir::Files)) {
    QVERIFY(QFile::copy(QDir(QStringLiteral(VESK_SAMPLES_DIR)).filePath(name), QDir(folder.path()).filePath(name)));
  }
  vesk::test::WriteFile(QDir(folder.path()).filePath(QStringLiteral("total_B.bin")), Bytes(2 * 1024 * 1024, 0));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  QVERIFY(dialog.OpenFolder(folder.path()));
  OpenEveryView(dialog);

  QStringList texts = ShownTexts(dialog).values();
  for (RecordView* view : dialog.views()) {
    for (const int side : {1, 0}) {  // side A last: its rows are the ones opened below
      view->sideCombo()->setCurrentIndex(side);
      view->queryButton()->click();
      texts << view->noticeLabel()->text()
            << ModelTexts(*view->list()->model(), [&](int row, int column) { return IsLogText(*view, row, column); });
    }
    if (view->filterButton() != nullptr) {
      view->startPicker()->setDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
      view->endPicker()->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
      view->filterButton()->click();
      texts << view->noticeLabel()->text();
      view->queryButton()->click();
    }
    // The record window of the first row, its fields and its dump.
    view->ShowRecord(0);
    vesk::ui::RecordWindow& record = *view->recordWindow();
    texts << ShownTexts(record).values();
    const QAbstractItemModel& fields = *record.fieldsView()->model();
    texts << ModelTexts(fields, [&](int row, int column) {
      // The value of a text field, as in the list.
      return fields.headerData(column, Qt::Horizontal).toString() == QLatin1String("Value") &&
             view->descriptor().fields()[static_cast<std::size_t>(row)].encoding == vesk::CellEncoding::Text;
    });
    // The dump's text column shows the record's bytes, a text field's GBK included.
    texts << ModelTexts(*record.dumpView()->model(),
                        [](int, int column) { return column == vesk::ui::HexDumpModel::kTextColumn; });
    record.close();
  }
  vesk::ui::CCheckDlg& checks = *dialog.checksView();
  for (const int side : {0, 1, vesk::ui::CCheckDlg::kBothSides}) {
    checks.sideCombo()->setCurrentIndex(side);
    checks.queryButton()->click();
    texts << checks.noticeLabel()->text() << ModelTexts(*checks.list()->model(), [](int, int) { return false; });
  }
  QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("File too large! ")), "the checks list the large file");
  // The timeline's events, their summaries in English, the chart's tooltip and legend, and a
  // delivery's record window with what happened around it; the debug records' texts are the
  // log file's own.
  vesk::ui::CTimelineDlg& timeline = *dialog.timelineView();
  timeline.sideCombo()->setCurrentIndex(0);
  timeline.queryButton()->click();
  const auto& events = timeline.listedEvents();
  QVERIFY(!events.empty());
  texts << timeline.noticeLabel()->text() << ModelTexts(*timeline.list()->model(), [&](int row, int column) {
    return column == static_cast<int>(vesk::timeline::EventColumn::Summary) &&
           events[static_cast<std::size_t>(row)].kind == vesk::timeline::EventKind::Debug;
  });
  QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("nozzle ")), "English summaries");
  vesk::ui::TimelineChartPainter painter = timeline.chart()->Painter();
  QVERIFY(!painter.Visible().empty());
  texts << painter.BucketText(painter.Visible().front()) << timeline.allButton()->toolTip();
  for (std::size_t row = 0; row < events.size(); ++row) {
    if (events[row].kind != vesk::timeline::EventKind::Delivery) continue;
    timeline.ShowRecord(static_cast<int>(row));
    vesk::ui::RecordWindow& delivery = *timeline.recordWindow(vesk::timeline::EventKind::Delivery);
    if (delivery.aroundEvents().empty()) continue;
    texts << ShownTexts(delivery).values()
          << ModelTexts(*delivery.aroundList()->model(), [&](int aroundRow, int column) {
               return column == static_cast<int>(vesk::timeline::EventColumn::Summary) &&
                      delivery.aroundEvents()[static_cast<std::size_t>(aroundRow)].kind == vesk::timeline::EventKind::Debug;
             });
    QVERIFY(delivery.aroundLabel()->text().startsWith(QStringLiteral("Faults and debug records within 10 minutes: ")));
    delivery.close();
    break;
  }
  // The comparison with a later visit of the samples' station, its classes and checks in words,
  // the files it could not read, and a record window on the other dump.
  QTemporaryDir visit;
  vesk::samplegen::WriteFiles(QDir(visit.path()).filesystemAbsolutePath(),
                              vesk::samplegen::GenerateStation({.plant = true, .visit = 40}));
  dialog.CompareWith(visit.path());
  vesk::ui::CCompareDlg& compare = *dialog.compareView();
  QVERIFY(compare.list()->GetItemCount() > 0);
  texts << ShownTexts(dialog).values() << ModelTexts(*compare.list()->model(), [&](int row, int column) {
    // A changed text field's values are the log files' own.
    const auto& difference = compare.comparison()->differences[static_cast<std::size_t>(row)];
    const bool value = column == static_cast<int>(vesk::compare::DifferenceColumn::Earlier) ||
                       column == static_cast<int>(vesk::compare::DifferenceColumn::Later);
    for (const auto& field : vesk::Describe(difference.kind).fields()) {
      if (value && field.name == difference.field) return field.encoding == vesk::CellEncoding::Text;
    }
    return false;
  });
  const QString listed = texts.join(QLatin1Char('\n'));
  QVERIFY2(listed.contains(QStringLiteral("metrological")) && listed.contains(QStringLiteral("identity and software")),
           "the classes in English");
  QVERIFY2(compare.noticeLabel()->text().contains(QStringLiteral("File too large! ")), qPrintable(compare.noticeLabel()->text()));
  compare.OpenDifference(0);
  for (const ViewKind kind : vesk::compare::kComparedKinds) {
    if (vesk::ui::RecordWindow* window = compare.otherRecordWindow(kind)) {
      texts << ShownTexts(*window).values();
      window->close();
    }
  }
  // The overview: its files' kinds and states (the large file's failure among them), the board's
  // identity from both files, whose text fields are the log files' own, and the totals.
  dialog.OpenOverview();
  vesk::ui::COverviewDlg& overview = *dialog.overviewView();
  using IdentityColumn = vesk::ui::COverviewDlg::IdentityColumn;
  const auto isTextField = [](const QString& name) {
    for (const ViewKind kind : {ViewKind::Config, ViewKind::CalculatorInfo}) {
      for (const auto& field : vesk::Describe(kind).fields()) {
        if (Text(field.name) == name) return field.encoding == vesk::CellEncoding::Text;
      }
    }
    return false;
  };
  const CListCtrlH& identity = *overview.identityList();
  QVERIFY(identity.GetItemCount() > 0);
  texts << ShownTexts(overview).values() << overview.noticeLabel()->text()
        << ModelTexts(*overview.list()->model(), [](int, int) { return false; })
        << ModelTexts(*overview.totalsList()->model(), [](int, int) { return false; })
        << ModelTexts(*identity.model(), [&](int row, int column) {
             const bool value = column == static_cast<int>(IdentityColumn::Config) ||
                                column == static_cast<int>(IdentityColumn::Info);
             return value && isTextField(identity.GetItemText(row, static_cast<int>(IdentityColumn::Field)));
           });
  QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Missing")) ||
               texts.join(QLatin1Char('\n')).contains(QStringLiteral("Read")),
           "the overview's states in English");
  // The save and folder dialogs: their captions, types, suggested names and Qt's own texts.
  const auto readDialog = [&texts](QWidget& modal) {
    auto& fileDialog = static_cast<QFileDialog&>(modal);
    texts << ShownTexts(fileDialog).values() << fileDialog.nameFilters();
    for (const QString& file : fileDialog.selectedFiles()) texts << QFileInfo(file).fileName();
    fileDialog.reject();
  };
  {
    vesk::test::ModalAnswers dialogs{readDialog, readDialog, readDialog, readDialog, readDialog};
    dialog.ChooseFolder();
    dialog.ChooseCompareFolder();
    dialog.view(ViewKind::Transactions)->exportAction()->trigger();
    checks.exportAction()->trigger();
    dialog.MakeReport();
    QCOMPARE(dialogs.unanswered(), std::size_t{0});
  }
  // The list's find window.
  CListCtrlH& list = *dialog.view(ViewKind::Config)->list();
  list.ShowFindDialog();
  list.findDialog()->textEdit()->setText(QStringLiteral("zzz"));
  list.findDialog()->nextButton()->click();
  texts << ShownTexts(*list.findDialog()).values();
  list.findDialog()->close();
  // A load failure's message and detail, and a folder without log files.
  vesk::test::RemoveFile(QDir(folder.path()).filePath(QStringLiteral("debug_A.bin")));
  dialog.view(ViewKind::Debug)->sideCombo()->setCurrentIndex(0);
  dialog.view(ViewKind::Debug)->queryButton()->click();
  QTemporaryDir empty;
  QVERIFY(dialog.OpenFolder(empty.path()));
  QCOMPARE(messages.messages.size(), 3);  // the large total_B.bin, the missing debug_A.bin, the empty folder
  // A report saved, and one that could not be.
  QTemporaryDir reports;
  for (const QString& name : {QStringLiteral("report.pdf"), QStringLiteral("missing/report.pdf")}) {
    dialog.reportMaker().SetFileChooser([&](QWidget*, const QString&) { return reports.filePath(name); });
    QSignalSpy done(&dialog.reportMaker(), &vesk::ui::ReportMaker::finished);
    dialog.MakeReport();
    QVERIFY(done.count() > 0 || done.wait(60000));
  }
  QCOMPARE(messages.messages.size(), 5);
  texts << messages.messages << messages.details;

  for (const QString& text : texts) QVERIFY2(!text.contains(Han()), qPrintable(text));
  // The English of the texts that were Chinese before.
  QCOMPARE(dialog.view(ViewKind::Config)->list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
  QCOMPARE(dialog.view(ViewKind::Totalizer)->list()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
}

void LanguageTest::qtsOwnTextsFollowTheLanguage() {
  // What a message box's button and the save dialog's question say.
  const auto okButton = [] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("t"), QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text();
  };
  const auto replaceQuestion = [] {
    return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  };
  QVERIFY(vesk::ui::UseUiLanguage(*qApp, UiLanguage::Chinese));
  QVERIFY2(okButton().contains(Han()), qPrintable(okButton()));
  QVERIFY2(replaceQuestion().contains(Han()) && replaceQuestion().contains(QStringLiteral("%1")),
           qPrintable(replaceQuestion()));
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList buttons;
  for (auto* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
  QVERIFY2(buttons.join(QString()).contains(Han()), qPrintable(buttons.join(QLatin1Char(' '))));

  QVERIFY(vesk::ui::UseUiLanguage(*qApp, UiLanguage::English));
  QVERIFY(!okButton().contains(Han()));
  QCOMPARE(replaceQuestion(), QStringLiteral("%1 already exists.\nDo you want to replace it?"));
}

VESK_QTEST(LanguageTest)
#include "language_test.moc"
