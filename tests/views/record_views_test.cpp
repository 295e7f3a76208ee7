// The seven views: their controls and columns as the core describes them, a query of each on the
// sample logs, the failure messages, the filter request through a failed query, the date bounds
// and the notices.
#include <memory>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "find_row_dialog.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "ui_language.h"
#include "view_dialogs.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::Bytes;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::RecordView;

// Drives the log views through their own widgets: a test sets the side combo and the date pickers,
// clicks a button, then reads back the list, the notice label and the messages the presenter
// recorded. The views read files by a relative name, so a test that queries first enters a working
// directory, writes or finds the side's file there, and then clicks. RecordingPresenter takes the
// place of the modal message box, so a failed load leaves texts to compare and does not block the
// run. The metatype declaration lets a ViewKind travel through Qt Test's data tables, where one
// test body is run for the whole set of views.
Q_DECLARE_METATYPE(vesk::ViewKind)

namespace {

// The length is passed explicitly because a string_view need not end in a zero byte.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The file a view reads for a side, in the working directory.
QString FileName(const RecordView& view, const char* side) {
  // For a prefix "./debug_" and side "A" this gives "debug_A.bin".
  QString prefix = Text(view.descriptor().prefix);
  // The failure details begin with the bare file name, so a leading "./" kept here would break
  // that comparison as well.
  prefix.remove(0, 2);  // "./"
  return prefix + QLatin1String(side) + QStringLiteral(".bin");
}

// For views with a date filter only: in the others the pickers are null and this would dereference
// them.
void SetPickers(RecordView& view, const QDateTime& start, const QDateTime& end) {
  view.startPicker()->setDateTime(start);
  view.endPicker()->setDateTime(end);
}

QDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Debug records stamped around January 2024, in this order.
Bytes DebugFileAroundJanuary() {
  // The filter tests depend on the order and number of these six stamps; adding or moving one
  // changes the sequences and row counts they expect.
  Bytes file;
  const Bytes stamps[] = {
      vesk::test::BcdDateTime(2023, 12, 31, 23, 59, 59),  // one second before the start
      vesk::test::BcdDateTime(2024, 1, 1, 0, 0, 0),       // the start
      vesk::test::BcdDateTime(2024, 1, 15, 12, 0, 0),
      vesk::test::BcdDateTime(2024, 1, 31, 23, 59, 59),  // the end
      vesk::test::BcdDateTime(2024, 2, 1, 0, 0, 0),      // one second after the end
      Bytes(7, 0),                                       // never stamped
  };
  // Numbers follow the array from 1, so the first column of the list tells which stamps passed a
  // filter: "2", "3", "4" are the start, the middle and the end of January.
  int sequence = 1;
  for (const auto& stamp : stamps) {
    const Bytes record = vesk::test::DebugRecord(sequence++, stamp);
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

// Returns the shown texts from top to bottom, so one comparison with an expected list checks the
// count, the order and the contents together.
QStringList Column(const vesk::ui::CListCtrlH& list, int column) {
  QStringList texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts << list.GetItemText(row, column);
  return texts;
}

void AddEveryView() {
  QTest::addColumn<ViewKind>("kind");
  // The name is handed over as a plain char pointer without its length, so cliName has to be
  // zero-terminated.
  for (const auto& view : vesk::AllViews()) QTest::newRow(view.cliName.data()) << view.kind;
}

}  // namespace

// Qt Test finds the tests through the private slots. A slot with the suffix _data is not a test
// itself: it runs before the slot it is named after and fills the table that QFETCH reads there.
// initTestCase runs once, before the first test.
class ViewsTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void freshViewShowsItsControlsAndColumns_data() { AddEveryView(); }
  void freshViewShowsItsControlsAndColumns();
  void queryShowsTheCoreRowsOfTheSampleLogs_data() { AddEveryView(); }
  void queryShowsTheCoreRowsOfTheSampleLogs();
  void sideComboChoosesTheFile();
  void loadFailuresShowTheirMessageAndEmptyTheList_data();
  void loadFailuresShowTheirMessageAndEmptyTheList();
  void filterBoundsAreInclusive_data();
  void filterBoundsAreInclusive();
  void reversedRangeIsSaidInTheNotice();
  void filterRequestSurvivesAFailedQuery();
  void eachViewHasItsOwnFilterRequest();
  void pickerTextsAtTheDateBounds();
  void noticeShownAndClearedByTheNextQuery();
  void messageBoxHasOnlyAnOkButton();
  void newRowsStartAtTheFirstRow_data();
  void newRowsStartAtTheFirstRow();
  void ctrlFFindsFromAnyControlOfTheView();
};

void ViewsTest::freshViewShowsItsControlsAndColumns() {
  QFETCH(ViewKind, kind);
  ScopedWorkingDirectory empty;  // nothing is read before a button press
  RecordingPresenter messages;
  // Together with the time taken after construction this brackets the moment the pickers were
  // filled, with a second of slack on both sides, so their initial value can be checked without
  // knowing the exact instant.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(kind, messages, nullptr));
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  const auto& descriptor = vesk::Describe(kind);

  QCOMPARE(view->headingLabel()->text(), Text(descriptor.heading));
  QCOMPARE(view->sideCombo()->count(), 2);
  QCOMPARE(view->sideCombo()->itemText(0), QStringLiteral("A"));
  QCOMPARE(view->sideCombo()->itemText(1), QStringLiteral("B"));
  QCOMPARE(view->sideCombo()->currentIndex(), 0);
  QCOMPARE(view->queryButton()->text(), QStringLiteral("查询"));
  QCOMPARE(view->list()->GetItemCount(), 0);
  QVERIFY(messages.messages.isEmpty());
  // Zero means that no filter is waiting to be applied; a click on the filter button raises it and
  // a successful query brings it back to zero.
  QCOMPARE(view->filterRequest(), 0);

  auto* model = view->list()->model();
  const vesk::ColumnWidths widths = descriptor.widths;
  QCOMPARE(model->columnCount(), static_cast<int>(descriptor.columnTitles.size()));
  for (int column = 0; column < model->columnCount(); ++column) {
    const auto index = static_cast<std::size_t>(column);
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), Text(descriptor.columnTitles[index]));
    // Titles and widths are parallel arrays in the descriptor, so one column index has to fit
    // both.
    QCOMPARE(view->list()->headerCtrl()->sectionSize(column), widths.pixels[index]);
    const auto align = Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    // Centred headers go together with the date filter: a view that has one centres its columns
    // and a view without one does not. Masking with AlignHCenter leaves the vertical alignment out
    // of the comparison.
    QCOMPARE(bool(align & Qt::AlignHCenter), descriptor.hasDateFilter());
  }

  // In a view without a date filter these accessors return null, so callers have to check before
  // using them.
  QCOMPARE(view->filterButton() != nullptr, descriptor.hasDateFilter());
  QCOMPARE(view->startPicker() != nullptr, descriptor.hasDateFilter());
  if (descriptor.hasDateFilter()) {
    QCOMPARE(view->filterButton()->text(), QStringLiteral("筛选"));
    for (QDateTimeEdit* picker : {view->startPicker(), view->endPicker()}) {
      QCOMPARE(picker->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      // The lower bound is cut to a whole second because a picker may have dropped the
      // milliseconds: with an earlier time of 10:00:04.300 the bound becomes 10:00:04.000.
      QVERIFY(picker->dateTime() >= before.addMSecs(-before.time().msec()) && picker->dateTime() <= after);
    }
    QStringList labels;
    // The search returns the labels under the view whatever their purpose, so the two captions are
    // looked for among them and the list is not compared as a whole.
    for (const QLabel* label : view->findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("开始时间：")));
    QVERIFY(labels.contains(QStringLiteral("结束时间：")));
  }
}

void ViewsTest::queryShowsTheCoreRowsOfTheSampleLogs() {
  QFETCH(ViewKind, kind);
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  RecordingPresenter messages;
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(kind, messages, nullptr));
  // One view serves both sides in turn, so the row count for side B also proves that its rows
  // replaced those of side A and were not added to them.
  for (int side = 0; side < 2; ++side) {
    view->sideCombo()->setCurrentIndex(side);
    view->queryButton()->click();
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join(QLatin1Char(' '))));

    // The list shows exactly what the core decodes from that side's file.
    const auto loaded = vesk::LoadLogFileFrom(VESK_SAMPLES_DIR, view->descriptor().prefix, side == 0 ? "A" : "B");
    QVERIFY(loaded.ok());
    const auto expected = vesk::DecodeView(view->descriptor(), loaded.data(), nullptr);
    const auto& list = *view->list();
    // Without this an empty list and an empty decoding would agree and the loops below would check
    // nothing.
    QVERIFY(list.GetItemCount() > 0);
    QCOMPARE(static_cast<std::size_t>(list.GetItemCount()), expected.rows.rowCount());
    for (std::size_t row = 0; row < expected.rows.rowCount(); ++row) {
      for (std::size_t column = 0; column < expected.rows.columnCount(); ++column) {
        QCOMPARE(list.GetItemText(static_cast<int>(row), static_cast<int>(column)),
                 Text(expected.rows.cell(row, column)));
      }
    }
  }
}

void ViewsTest::sideComboChoosesTheFile() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CConfigDlg view(messages);
  // Only side B gets a file, so the outcome of a query tells which side was read.
  vesk::test::WriteFile(FileName(view, "B"), Bytes(139, 0));
  view.sideCombo()->setCurrentIndex(1);  // choosing alone reads nothing
  QCOMPARE(view.list()->GetItemCount(), 0);
  view.queryButton()->click();
  QVERIFY(messages.messages.isEmpty());
  // A one-record file is listed with one row per field, so 139 bytes give 56 rows, not one.
  QCOMPARE(view.list()->GetItemCount(), 56);
  view.sideCombo()->setCurrentIndex(0);  // no side A file here
  view.queryButton()->click();
  // The presenter collects messages over the whole test; exactly one entry shows that the earlier
  // query of side B reported nothing.
  QCOMPARE(messages.messages, QStringList{QStringLiteral("打开文件失败！")});
  QCOMPARE(view.list()->GetItemCount(), 0);
}

void ViewsTest::loadFailuresShowTheirMessageAndEmptyTheList_data() {
  QTest::addColumn<qint64>("size");  // -1: no file, -2: a folder in its place
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("reason");  // the start of the system's reason, after the file's name
  // An empty reason leaves the wording unchecked, because the text for a missing file comes from
  // the operating system.
  QTest::newRow("missing") << qint64{-1} << QStringLiteral("打开文件失败！") << QString();
  // The same on every system (Windows will not open a folder at all, and the loader says why).
  const QString folderReason = QStringLiteral("not a regular file");
  QTest::newRow("a folder") << qint64{-2} << QStringLiteral("打开文件失败！") << folderReason;
  // 2 × 1024 × 1024 = 2097152: a file exactly as long as the load buffer already counts as too
  // big.
  QTest::newRow("2 MiB") << qint64{vesk::kLoadBufferSize} << QStringLiteral("文件太大！") << QStringLiteral("2097152 bytes");
}

void ViewsTest::loadFailuresShowTheirMessageAndEmptyTheList() {
  QFETCH(qint64, size);
  QFETCH(QString, message);
  QFETCH(QString, reason);
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CRecordDlg view(messages);
  const QString name = FileName(view, "A");
  // Three whole records are loaded first, so that the failing query has rows to clear; with a list
  // that was empty from the start the last checks would prove nothing.
  vesk::test::WriteFile(name, Bytes(130 * 3, 0));
  view.queryButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 3);

  if (size < 0) {
    // The file has to go before mkdir, which cannot create a folder under a name already taken.
    vesk::test::RemoveFile(name);
    if (size == -2) QVERIFY(QDir().mkdir(name));
  } else {
    vesk::test::WriteFile(name, Bytes(static_cast<std::size_t>(size), 0));
  }
  view.queryButton()->click();
  // The board's words as the message; which file and why beneath them, never an empty reason.
  QCOMPARE(messages.messages, QStringList{message});
  // value(0) gives an empty string when no detail was recorded, so the next check fails with a
  // message where indexing would stop the program.
  const QString detail = messages.details.value(0);
  // The 2 stands for the colon and the space after the name: a detail of exactly that length would
  // carry no reason.
  QVERIFY2(detail.startsWith(name + QStringLiteral(": ")) && detail.size() > name.size() + 2, qPrintable(detail));
  if (!reason.isEmpty()) QVERIFY2(detail.contains(reason), qPrintable(detail));
  QCOMPARE(view.list()->GetItemCount(), 0);
  // A failed load is told through the presenter alone; the notice label is for files that could be
  // read.
  QVERIFY(view.noticeLabel()->text().isEmpty());
}

void ViewsTest::filterBoundsAreInclusive_data() {
  QTest::addColumn<QDateTime>("start");
  QTest::addColumn<QDateTime>("end");
  QTest::addColumn<QStringList>("sequences");
  // Record 1 is one second before the start and record 5 one second after the end, so both fall
  // out, while 2 and 4 lie exactly on the bounds and stay.
  QTest::newRow("January") << At(2024, 1, 1, 0, 0, 0) << At(2024, 1, 31, 23, 59, 59)
                           << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  // Start and end are equal, so a comparison that left out either bound would lose record 3.
  QTest::newRow("one second") << At(2024, 1, 15, 12, 0, 0) << At(2024, 1, 15, 12, 0, 0)
                              << QStringList{QStringLiteral("3")};
  QTest::newRow("start after end") << At(2024, 2, 1, 0, 0, 0) << At(2024, 1, 1, 0, 0, 0) << QStringList{};

  // Record 6 is missing even from this range: its stamp is seven zero bytes, and a record without
  // a stamp passes no date filter.
  QTest::newRow("everything") << At(1601, 1, 1, 0, 0, 0) << At(9999, 12, 31, 23, 59, 59)
                              << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4"), QStringLiteral("5")};
}

void ViewsTest::filterBoundsAreInclusive() {
  QFETCH(QDateTime, start);
  QFETCH(QDateTime, end);
  QFETCH(QStringList, sequences);
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CDebugDlg view(messages);
  vesk::test::WriteFile(FileName(view, "A"), DebugFileAroundJanuary());
  SetPickers(view, start, end);

  view.filterButton()->click();
  QVERIFY(messages.messages.isEmpty());
  QCOMPARE(Column(*view.list(), 0), sequences);  // rows indexed from 0 without gaps
  // The load succeeded, so the request was used up; left standing, it would filter the plain query
  // below too.
  QCOMPARE(view.filterRequest(), 0);

  view.queryButton()->click();  // unfiltered again: every record, the unstamped one too
  QCOMPARE(view.list()->GetItemCount(), 6);
  // Row 5 is the record with sequence 6 and column 5 its date-time: a stamp of zeros is shown as
  // an empty cell, not as a date of zeros.
  QCOMPARE(view.list()->GetItemText(5, 5), QString());
}

void ViewsTest::reversedRangeIsSaidInTheNotice() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CDebugDlg view(messages);
  vesk::test::WriteFile(FileName(view, "A"), DebugFileAroundJanuary());
  SetPickers(view, At(2024, 2, 1, 0, 0, 0), At(2024, 1, 1, 0, 0, 0));

  view.filterButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 0);
  QCOMPARE(view.noticeLabel()->text(),
           QStringLiteral("开始时间 2024-02-01 00:00:00 晚于结束时间 2024-01-01 00:00:00：没有记录在此范围内。"));
  QCOMPARE(view.noticeLabel()->palette().color(QPalette::WindowText), QColor(0xb0, 0x00, 0x00));  // a warning: red
  // A reversed range is no failure: the query runs and gives an empty list, with no message box to
  // dismiss.
  QVERIFY(messages.messages.isEmpty());

  // A plain query lists everything whatever the pickers hold, and says nothing of them.
  view.queryButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 6);
  QVERIFY(view.noticeLabel()->text().isEmpty());

  // The same second at both ends is a range, not a reversed one.
  SetPickers(view, At(2024, 1, 15, 12, 0, 0), At(2024, 1, 15, 12, 0, 0));
  view.filterButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 1);
  QVERIFY(view.noticeLabel()->text().isEmpty());

  // After the file's own notice, when it has one.
  vesk::test::WriteFile(FileName(view, "A"), Bytes(130 + 5, 0));
  SetPickers(view, At(2024, 2, 1, 0, 0, 0), At(2024, 1, 1, 0, 0, 0));
  view.filterButton()->click();
  // Checking the start and the end of the same text fixes the order of the two notices and leaves
  // the wording between them open.
  QVERIFY(view.noticeLabel()->text().startsWith(QStringLiteral("文件长度 135 字节")));
  QVERIFY(view.noticeLabel()->text().endsWith(QStringLiteral("没有记录在此范围内。")));
}

void ViewsTest::filterRequestSurvivesAFailedQuery() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CDebugDlg view(messages);
  SetPickers(view, At(2024, 1, 1, 0, 0, 0), At(2024, 1, 31, 23, 59, 59));

  view.filterButton()->click();  // the file is not there yet
  QCOMPARE(messages.messages, QStringList{QStringLiteral("打开文件失败！")});
  // The click raised the request to 1, and the failed load did not take it back.
  QCOMPARE(view.filterRequest(), 1);
  QCOMPARE(view.list()->GetItemCount(), 0);

  vesk::test::WriteFile(FileName(view, "A"), DebugFileAroundJanuary());
  view.queryButton()->click();  // a plain query, still filtered by the pending request
  // Records 2, 3 and 4 of the six. This query used the request up, so the next one lists the full
  // six again.
  QCOMPARE(view.list()->GetItemCount(), 3);
  QCOMPARE(view.filterRequest(), 0);
  view.queryButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 6);
  // Still just the message from the first attempt: the two later queries reported nothing.
  QCOMPARE(messages.messages.size(), 1);
}

// Two views live side by side. The folder is empty, so the filter click fails and its request
// stays pending where it can be seen; a counter shared between views would show up as 1 in the
// second one too.
void ViewsTest::eachViewHasItsOwnFilterRequest() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CRecordDlg transactions(messages);
  vesk::ui::COffLineRecordDlg offline(messages);
  transactions.filterButton()->click();
  QCOMPARE(transactions.filterRequest(), 1);
  QCOMPARE(offline.filterRequest(), 0);
}

// No working directory is needed, since nothing is queried here.
void ViewsTest::pickerTextsAtTheDateBounds() {
  RecordingPresenter messages;
  vesk::ui::CErrorDlg view(messages);
  QDateTimeEdit& picker = *view.startPicker();
  // The pickers stop where a year would lose its fourth digit or gain a fifth.
  picker.setDateTime(At(1000, 1, 1, 0, 0, 0));
  // The year 1000 lies below the picker's minimum, so the picker holds 1601-01-01 00:00:00 and its
  // text is that bound, not the date that was set.
  QCOMPARE(vesk::ui::PickerText(picker), std::string("16010101000000"));
  picker.setDateTime(At(9999, 12, 31, 23, 59, 59));
  QCOMPARE(vesk::ui::PickerText(picker), std::string("99991231235959"));
  picker.setDateTime(At(2024, 2, 29, 7, 5, 9));
  // Each part is padded with zeros, 7:05:09 becoming 070509. The fixed 14 digits make the order of
  // the texts the order of the times.
  QCOMPARE(vesk::ui::PickerText(picker), std::string("20240229070509"));
}

void ViewsTest::noticeShownAndClearedByTheNextQuery() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CTotalDlg total(messages);
  // Far shorter than the record: the row count comes from the layout, not from the bytes present,
  // and the notice tells the length that was found.
  vesk::test::WriteFile(FileName(total, "A"), Bytes(10, 0));
  total.queryButton()->click();
  QCOMPARE(total.list()->GetItemCount(), 15);  // all fields, the missing ones empty
  QVERIFY(total.noticeLabel()->text().contains(QStringLiteral("10")));
  QVERIFY(messages.messages.isEmpty());

  // A file of the full length, read by the same view, must take the notice of the short one away.
  vesk::test::WriteFile(FileName(total, "A"), Bytes(66, 0));
  total.queryButton()->click();
  QVERIFY(total.noticeLabel()->text().isEmpty());

  // A cut last record is reported too, and a failed query clears the old notice.
  vesk::ui::CErrorDlg faults(messages);
  // One whole record of 64 bytes and 20 bytes of a second: the cut record still gets its row,
  // hence two rows and a notice.
  vesk::test::WriteFile(FileName(faults, "A"), Bytes(64 + 20, 0));
  faults.queryButton()->click();
  QCOMPARE(faults.list()->GetItemCount(), 2);
  QVERIFY(!faults.noticeLabel()->text().isEmpty());
  vesk::test::RemoveFile(FileName(faults, "A"));
  faults.queryButton()->click();
  QVERIFY(faults.noticeLabel()->text().isEmpty());
}

void ViewsTest::messageBoxHasOnlyAnOkButton() {
  // The box takes its caption from the application name, so it is set before the box is made.
  QApplication::setApplicationName(QStringLiteral("VeskLogViewer"));
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString detail;
  int width = 0;
  // The box is modal: look at it from inside its own loop, then press OK.
  QTimer poll;
  // ShowMessage returns only after the box is closed, so nothing placed after the call could press
  // the button. The timer fires inside the box's own event loop instead.
  poll.setInterval(10);
  // The lambda writes to locals by reference, which is sound because ShowMessage returns while
  // they are still alive.
  connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The first ticks may come before the box is up; the timer simply tries again 10 ms later.
    if (box == nullptr) return;
    // Stopped before the click, so that a later tick cannot handle the box a second time.
    poll.stop();
    caption = box->windowTitle();
    text = box->text();
    detail = box->informativeText();
    buttons = box->standardButtons();
    icon = box->icon();
    // Texts and width are copied out here because the box is out of reach once ShowMessage has
    // returned.
    width = box->width();
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  vesk::ui::MessageBoxPresenter().ShowMessage(nullptr, QStringLiteral("文件太大！"),
                                              QStringLiteral("trans_record_A.bin: 2097152 bytes"));
  QCOMPARE(text, QStringLiteral("文件太大！"));
  QCOMPARE(detail, QStringLiteral("trans_record_A.bin: 2097152 bytes"));
  QCOMPARE(caption, QStringLiteral("VeskLogViewer"));
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(icon, QMessageBox::Warning);

  // With a short text the box was as narrow as the text, and its title bar cut the caption to
  // "Ve… er": it must hold the caption and a title bar's icon and close button (about 100 pixels).
  const int needed =
      QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(caption) + 100;
  QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
  // With one character of text and no detail the contents ask for hardly any width, so a wide
  // enough box proves that the caption sets a minimum.
  const auto box = vesk::ui::MakeMessageBox(nullptr, QStringLiteral("!"), QString());
  box->show();
  // show() does not block as a modal loop would, and the width is read once the window is on
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(box.get()));
  QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
  QVERIFY(box->informativeText().isEmpty());
}

// The same scenario is run for both buttons, since either of them fills the list anew.
void ViewsTest::newRowsStartAtTheFirstRow_data() {
  QTest::addColumn<bool>("filtered");
  QTest::newRow("查询") << false;
  QTest::newRow("筛选") << true;
}

void ViewsTest::newRowsStartAtTheFirstRow() {
  QFETCH(bool, filtered);
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  vesk::ui::CDebugDlg view(messages);
  Bytes file;
  for (int sequence = 1; sequence <= 200; ++sequence) {
    // The stamp is the same throughout and lies inside the picker range set below, so filtered and
    // plain queries both give 200 rows and differ only in the button pressed.
    const Bytes record = vesk::test::DebugRecord(sequence, vesk::test::BcdDateTime(2024, 1, 15, 12, 0, 0));
    file.insert(file.end(), record.begin(), record.end());
  }
  vesk::test::WriteFile(FileName(view, "A"), file);
  SetPickers(view, At(2024, 1, 1, 0, 0, 0), At(2024, 1, 31, 23, 59, 59));
  // Narrower than the columns, so the list scrolls both ways.
  view.resize(300, 500);
  view.LayoutList();
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));

  view.queryButton()->click();
  vesk::ui::CListCtrlH* list = view.list();
  // Lets pending events run, so that the scroll bars have their ranges for the new rows before
  // they are read.
  QTest::qWait(0);
  QVERIFY(list->verticalScrollBar()->maximum() > 0);
  QVERIFY(list->horizontalScrollBar()->maximum() > 0);
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  // Confirms that the list really left its first row; otherwise the zero positions checked below
  // would hold without any reset.
  QVERIFY(list->indexAt(QPoint(1, 1)).row() > 0);

  (filtered ? view.filterButton() : view.queryButton())->click();
  QTest::qWait(0);
  QCOMPARE(list->GetItemCount(), 200);
  // Without a reset the list could keep its old position, because the new rows are as many as the
  // old ones and that position would still be valid.
  QCOMPARE(list->verticalScrollBar()->value(), 0);
  QCOMPARE(list->horizontalScrollBar()->value(), 0);
  // Asks which cell lies at the top left corner of the viewport, so the displayed rows are checked
  // along with the scroll bar values.
  QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
  QCOMPARE(list->indexAt(QPoint(1, 1)).column(), 0);
}

void ViewsTest::ctrlFFindsFromAnyControlOfTheView() {
  RecordingPresenter messages;
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  vesk::ui::CConfigDlg view(messages);
  view.resize(887, 634);
  view.LayoutList();
  view.show();
  // Active, not merely exposed: keyboard focus and shortcuts work in the active window.
  QVERIFY(QTest::qWaitForWindowActive(&view));
  view.queryButton()->click();
  QVERIFY(view.list()->GetItemCount() > 0);

  // The focus is put on the combo box on purpose: Ctrl+F has to reach the find dialog from a
  // control other than the list.
  view.sideCombo()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(view.sideCombo(), Qt::Key_F, Qt::ControlModifier);
  vesk::ui::FindRowDialog* find = view.list()->findDialog();
  QVERIFY(find != nullptr);
  QVERIFY(find->isVisible());
  // Going back from no current row starts at the last row.
  const QString last = view.list()->GetItemText(view.list()->GetItemCount() - 1, 0);
  // The last row is searched by its own first cell, so a backward search that begins there matches
  // at once; one that began a row higher would not end on this row by its first step.
  find->textEdit()->setText(last);
  find->previousButton()->click();
  QCOMPARE(view.list()->currentIndex().row(), view.list()->GetItemCount() - 1);
}

// The moc include after this line is needed because a Q_OBJECT class is defined in a source file,
// and it must come after the class, whose full definition the generated code uses.
VESK_QTEST(ViewsTest)
#include "record_views_test.moc"
