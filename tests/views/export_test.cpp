// "导出…": the rows on screen saved through the command line's writers, byte for byte what
// `vesklog` writes for the same query (its golden files; a workbook, what its workbook writer
// makes of the same file), the file dialog and its formats, and a failed write that leaves
// nothing under the chosen name.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "row_export.h"
#include "transaction_layout.h"
#include "ui_language.h"
#include "view_dialogs.h"
#include "view_workbook.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::OutputForm;
using vesk::RowFormat;
using vesk::ui::RecordView;

Q_DECLARE_METATYPE(vesk::ViewKind)
Q_DECLARE_METATYPE(vesk::OutputForm)

namespace {

// The save dialog's entries, in their order there.
const OutputForm kCsvUtf8Bom = vesk::ui::kExportChoices[0].form;
const OutputForm kCsvGbk = vesk::ui::kExportChoices[1].form;
const OutputForm kJsonl = vesk::ui::kExportChoices[2].form;
const OutputForm kXlsx = vesk::ui::kExportChoices[3].form;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Types a file's name into the save dialog as a user would. selectFile alone leaves the name field
// as it is once that field has the focus, which it gets when the window manager gets round to it.
void TypeFileName(QFileDialog& dialog, const QString& path) {
  dialog.selectFile(path);
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QFileInfo(path).fileName());
}

QByteArray Golden(const QString& name) { return ReadAll(QStringLiteral(VESK_EXPECTED_DIR "/") + name); }

std::unique_ptr<RecordView> ViewOf(ViewKind kind, RecordingPresenter& messages) {
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(kind, messages, nullptr));
  view->resize(900, 500);
  view->LayoutList();
  return view;
}

// The query of the golden files: the side's whole file, or with `filtered` the rows of
// vesklog trans --from 2025-03-01 --to "2025-06-30 12:00:00".
void ShowRows(RecordView& view, int side, bool filtered) {
  view.sideCombo()->setCurrentIndex(side);
  if (filtered) {
    view.startPicker()->setDateTime(QDateTime(QDate(2025, 3, 1), QTime(0, 0, 0)));
    view.endPicker()->setDateTime(QDateTime(QDate(2025, 6, 30), QTime(12, 0, 0)));
    view.filterButton()->click();
  } else {
    view.queryButton()->click();
  }
}

// What `vesklog KIND --format xlsx --output FILE` writes for the query of ShowRows, made in dir.
QByteArray WorkbookOf(ViewKind kind, int side, bool filtered, const QTemporaryDir& dir) {
  const vesk::DateFilter filter{"20250301000000", "20250630120000"};
  const vesk::ViewDescriptor& view = vesk::Describe(kind);
  const vesk::LoadResult loaded = vesk::LoadLogFileFrom(VESK_SAMPLES_DIR, view.prefix, vesk::FuelingPoint(side));
  const QString path = dir.filePath(QStringLiteral("vesklog.xlsx"));
  if (!loaded.ok() || !vesk::WriteWorkbook(view, loaded.data(), filtered ? &filter : nullptr, {}, path.toStdString())
                           .failure.empty()) {
    return {};
  }
  const QByteArray bytes = ReadAll(path);
  return bytes.startsWith("PK\x03\x04") ? bytes : QByteArray();  // a zip, as a workbook is
}

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() {
    vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese);
    // The test answers the save dialog through its widgets: Qt's own dialog, never the system's
    // (the program keeps the system's).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }
  void savesWhatTheCommandLineWrites_data();
  void savesWhatTheCommandLineWrites();
  void ctrlSAsksForTheFileAndFormat();
  void theExtensionFollowsTheChosenType_data();
  void theExtensionFollowsTheChosenType();
  void aFailedWriteLeavesNothing();
  void anExistingFileIsReplacedWhole();
  void exportNeedsRows();
  void aDamagedRowIsSavedWithItsFlags();
  void theSaveDialogStartsWhereTheLastExportWent();
  void aFileUnderTheChangedNameIsReplacedOnlyWhenTheUserSaysSo();
};

void ExportTest::savesWhatTheCommandLineWrites_data() {
  QTest::addColumn<ViewKind>("kind");
  QTest::addColumn<int>("side");
  QTest::addColumn<bool>("filtered");
  QTest::addColumn<OutputForm>("format");
  // The vesklog output of the same query (tests/expected/cases.txt); none for a workbook, which is
  // compared with what vesklog's workbook writer makes of the same file and filter. Its creation
  // time is fixed, so the same rows make the same bytes.
  QTest::addColumn<QString>("golden");

  QTest::newRow("trans A, CSV with BOM") << ViewKind::Transactions << 0 << false << kCsvUtf8Bom
                                         << "trans_record_A.csv";
  QTest::newRow("trans A, JSON lines") << ViewKind::Transactions << 0 << false << kJsonl
                                       << "trans_record_A.jsonl";
  QTest::newRow("trans B filtered, CSV with BOM")
      << ViewKind::Transactions << 1 << true << kCsvUtf8Bom << "trans_record_B.from-to.csv";
  QTest::newRow("debug A, GBK") << ViewKind::Debug << 0 << false << kCsvGbk << "debug_A.gbk.csv";
  QTest::newRow("config B, GBK") << ViewKind::Config << 1 << false << kCsvGbk << "config_B.gbk.csv";
  QTest::newRow("info A, JSON lines") << ViewKind::CalculatorInfo << 0 << false << kJsonl
                                      << "calcu_info_A.jsonl";
  QTest::newRow("trans A, xlsx") << ViewKind::Transactions << 0 << false << kXlsx << QString();
  QTest::newRow("trans B filtered, xlsx") << ViewKind::Transactions << 1 << true << kXlsx << QString();
  QTest::newRow("config B, xlsx: a type per row") << ViewKind::Config << 1 << false << kXlsx << QString();
  QTest::newRow("debug A, xlsx") << ViewKind::Debug << 0 << false << kXlsx << QString();
}

void ExportTest::savesWhatTheCommandLineWrites() {
  QFETCH(ViewKind, kind);
  QFETCH(int, side);
  QFETCH(bool, filtered);
  QFETCH(OutputForm, format);
  QFETCH(QString, golden);

  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir out;
  RecordingPresenter messages;
  auto view = ViewOf(kind, messages);
  ShowRows(*view, side, filtered);
  QVERIFY(messages.messages.isEmpty());

  const QString path = out.filePath(QStringLiteral("rows.out"));
  QVERIFY(view->ExportTo(path, format));
  QByteArray expected = format == kXlsx ? WorkbookOf(kind, side, filtered, out) : Golden(golden);
  QVERIFY(!expected.isEmpty());
  if (format == kCsvUtf8Bom) expected.prepend("\xEF\xBB\xBF");
  QCOMPARE(ReadAll(path), expected);
  QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
}

void ExportTest::ctrlSAsksForTheFileAndFormat() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir out;
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Totalizer, messages);
  view->show();
  QVERIFY(QTest::qWaitForWindowActive(view.get()));
  view->queryButton()->click();
  view->list()->setFocus();

  // The dialog is modal: answer it from inside its own loop, JSON lines and a name without extension.
  QStringList filters;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    filters = dialog->nameFilters();
    dialog->selectNameFilter(filters.value(2));
    TypeFileName(*dialog, out.filePath(QStringLiteral("totals")));
    static_cast<QDialog*>(dialog)->accept();
  });
  QTest::keyClick(view->list(), Qt::Key_S, Qt::ControlModifier);

  QCOMPARE(filters, QStringList({QStringLiteral("CSV，UTF-8 带 BOM (*.csv)"), QStringLiteral("CSV，GBK (*.csv)"),
                                 QStringLiteral("JSON Lines (*.jsonl)"), QStringLiteral("Excel 工作簿 (*.xlsx)")}));
  QCOMPARE(ReadAll(out.filePath(QStringLiteral("totals.jsonl"))), Golden(QStringLiteral("total_A.jsonl")));
  QVERIFY(messages.messages.isEmpty());
  // The same entry is in the list's context menu, after the list's own.
  QCOMPARE(view->list()->actions().last(), view->exportAction());
  QCOMPARE(view->exportAction()->text(), QStringLiteral("导出…"));
}

void ExportTest::theExtensionFollowsTheChosenType_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("format");
  QTest::addColumn<QString>("saved");
  const int csv = static_cast<int>(RowFormat::Csv);
  const int jsonl = static_cast<int>(RowFormat::Jsonl);
  const int xlsx = static_cast<int>(RowFormat::Xlsx);
  QTest::newRow("no extension") << "/out/totals" << jsonl << "/out/totals.jsonl";
  QTest::newRow("its own") << "/out/totals.csv" << csv << "/out/totals.csv";
  QTest::newRow("its own, capitals kept") << "/out/TOTALS.XLSX" << xlsx << "/out/TOTALS.XLSX";
  QTest::newRow("another type's, replaced") << "/out/mismatch.csv" << xlsx << "/out/mismatch.xlsx";
  QTest::newRow("another type's in capitals") << "/out/mismatch.JSONL" << csv << "/out/mismatch.csv";
  QTest::newRow("any other, kept before it") << "/out/report.v2" << csv << "/out/report.v2.csv";
  QTest::newRow("a dot in the folder only") << "/out.csv/totals" << xlsx << "/out.csv/totals.xlsx";
  QTest::newRow("a name that is only an extension") << "/out/.csv" << xlsx << "/out/.csv.xlsx";
}

void ExportTest::theExtensionFollowsTheChosenType() {
  QFETCH(QString, typed);
  QFETCH(int, format);
  QFETCH(QString, saved);
  QCOMPARE(vesk::ui::PathForFormat(typed, static_cast<RowFormat>(format)), saved);
}

void ExportTest::aFailedWriteLeavesNothing() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir out;
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Faults, messages);
  view->queryButton()->click();

  // A folder that does not exist, and a name already taken by a folder: neither can be written.
  const QString missing = out.filePath(QStringLiteral("no/such/folder/rows.csv"));
  QVERIFY(!view->ExportTo(missing, kCsvUtf8Bom));
  QCOMPARE(messages.messages.size(), 1);
  QVERIFY(messages.messages[0].startsWith(QStringLiteral("无法写入文件 ") + missing));

  const QString taken = out.filePath(QStringLiteral("taken.csv"));
  QVERIFY(QDir().mkpath(taken + QStringLiteral("/inside")));
  QVERIFY(!view->ExportTo(taken, kCsvUtf8Bom));
  QCOMPARE(messages.messages.size(), 2);
  QVERIFY(QFileInfo(taken).isDir());
  QVERIFY(!QFile::exists(taken + QStringLiteral(".partial")));

  // A workbook likewise, into the missing folder and onto the folder's name.
  QVERIFY(!view->ExportTo(out.filePath(QStringLiteral("no/such/folder/rows.xlsx")), kXlsx));
  QVERIFY(!view->ExportTo(taken, kXlsx));
  QCOMPARE(messages.messages.size(), 4);
  QVERIFY(messages.messages[3].startsWith(QStringLiteral("无法写入文件 ") + taken));
  QVERIFY(QFileInfo(taken).isDir());
  QVERIFY(!QFile::exists(taken + QStringLiteral(".partial")));
}

void ExportTest::anExistingFileIsReplacedWhole() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir out;
  const QString path = out.filePath(QStringLiteral("rows.csv"));
  vesk::test::WriteFile(path, vesk::test::Bytes(100000, 'x'));
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Faults, messages);
  view->queryButton()->click();
  QVERIFY(view->ExportTo(path, kCsvUtf8Bom));
  QCOMPARE(ReadAll(path), QByteArray("\xEF\xBB\xBF") + Golden(QStringLiteral("err_record_A.csv")));
}

void ExportTest::exportNeedsRows() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Transactions, messages);
  QVERIFY(!view->exportAction()->isEnabled());
  view->queryButton()->click();  // no file: a message and no rows
  QCOMPARE(messages.messages.size(), 1);
  QVERIFY(!view->exportAction()->isEnabled());
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  view->queryButton()->click();
  QVERIFY(view->exportAction()->isEnabled());
}

VESK_QTEST(ExportTest)
void ExportTest::aDamagedRowIsSavedWithItsFlags() {
  // Two whole records of the samples and the start of a third: the last row is cut.
  QFile sample(QStringLiteral(VESK_SAMPLES_DIR "/trans_record_A.bin"));
  QVERIFY(sample.open(QIODevice::ReadOnly));
  const QByteArray bytes = sample.read(2 * static_cast<qint64>(vesk::kTransactionRecordSize) + 20);
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("trans_record_A.bin"), vesk::test::Bytes(bytes.begin(), bytes.end()));
  QTemporaryDir out;
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Transactions, messages);
  view->queryButton()->click();
  QCOMPARE(view->list()->model()->rowCount(), 3);

  const QString path = out.filePath(QStringLiteral("rows.csv"));
  QVERIFY(view->ExportTo(path, kCsvUtf8Bom));
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  QVERIFY(lines.value(0).trimmed().endsWith(",flags"));
  QVERIFY(lines.value(1).trimmed().endsWith(","));      // a whole record: no flag
  QVERIFY(lines.value(3).trimmed().endsWith(",cut"));   // the cut one says so
}

void ExportTest::theSaveDialogStartsWhereTheLastExportWent() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir settingsDir;
  QTemporaryDir out;
  QSettings settings(settingsDir.filePath(QStringLiteral("viewer.ini")), QSettings::IniFormat);
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Totalizer, messages);
  view->SetSettings(&settings);
  view->queryButton()->click();
  QCOMPARE(QDir(view->ExportFolder()), QDir(QStringLiteral(VESK_SAMPLES_DIR)));  // nothing exported yet

  const QString target = out.filePath(QStringLiteral("visit"));
  QVERIFY(QDir().mkpath(target));
  QVERIFY(view->ExportTo(target + QStringLiteral("/totals.csv"), kCsvUtf8Bom));
  QCOMPARE(QDir(view->ExportFolder()), QDir(target));
  // Another view, and a later start with the same settings, start there too.
  auto other = ViewOf(ViewKind::Transactions, messages);
  other->SetSettings(&settings);
  QCOMPARE(QDir(other->ExportFolder()), QDir(target));
  // A folder that is gone is no place to start.
  QVERIFY(QDir(target).removeRecursively());
  QCOMPARE(QDir(other->ExportFolder()), QDir(QStringLiteral(VESK_SAMPLES_DIR)));
}

void ExportTest::aFileUnderTheChangedNameIsReplacedOnlyWhenTheUserSaysSo() {
  // "mismatch.csv" typed with the workbook chosen: the dialog had nothing to ask about, but the
  // workbook goes to mismatch.xlsx, which holds the user's earlier work.
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  QTemporaryDir out;
  const QString typed = out.filePath(QStringLiteral("mismatch.csv"));
  const QString workbook = out.filePath(QStringLiteral("mismatch.xlsx"));
  vesk::test::WriteFile(workbook, vesk::test::Bytes{'k', 'e', 'e', 'p'});
  RecordingPresenter messages;
  auto view = ViewOf(ViewKind::Totalizer, messages);
  view->show();
  view->queryButton()->click();

  const auto pickWorkbookAs = [&](QWidget& modal) {
    auto& dialog = static_cast<QFileDialog&>(modal);
    dialog.selectNameFilter(dialog.nameFilters().value(3));
    TypeFileName(dialog, typed);
    static_cast<QDialog&>(dialog).accept();
  };
  QString question;
  const auto answer = [&](QMessageBox::StandardButton button) {
    return [&question, button](QWidget& modal) {
      auto& box = static_cast<QMessageBox&>(modal);
      question = box.text();
      box.button(button)->click();
    };
  };
  QString askedAgainWith;
  {
    vesk::test::ModalAnswers answers{pickWorkbookAs, answer(QMessageBox::No), [&](QWidget& modal) {
                                       auto& dialog = static_cast<QFileDialog&>(modal);
                                       askedAgainWith = dialog.selectedFiles().value(0);
                                       dialog.reject();
                                     }};
    view->exportAction()->trigger();
    QCOMPARE(answers.unanswered(), std::size_t{0});
  }
  QVERIFY2(question.contains(QDir::toNativeSeparators(workbook)), qPrintable(question));
  QCOMPARE(ReadAll(workbook), QByteArray("keep"));
  QVERIFY(!QFile::exists(typed));
  // Not replaced, the dialog asks again on the name that would have been.
  QCOMPARE(QFileInfo(askedAgainWith), QFileInfo(workbook));

  {
    vesk::test::ModalAnswers answers{pickWorkbookAs, answer(QMessageBox::Yes)};
    view->exportAction()->trigger();
    QCOMPARE(answers.unanswered(), std::size_t{0});
  }
  QVERIFY(ReadAll(workbook).startsWith("PK\x03\x04"));
  QVERIFY(messages.messages.isEmpty());

  // A name of the chosen type was asked about by the dialog itself: no second question.
  {
    vesk::test::ModalAnswers answers{[&](QWidget& modal) {
      auto& dialog = static_cast<QFileDialog&>(modal);
      dialog.selectNameFilter(dialog.nameFilters().value(2));
      TypeFileName(dialog, out.filePath(QStringLiteral("totals.jsonl")));
      static_cast<QDialog&>(dialog).accept();
    }};
    view->exportAction()->trigger();
    QCOMPARE(answers.unanswered(), std::size_t{0});
  }
  QCOMPARE(ReadAll(out.filePath(QStringLiteral("totals.jsonl"))), Golden(QStringLiteral("total_A.jsonl")));
}

#include "export_test.moc"
