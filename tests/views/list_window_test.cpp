// A view's list in a window of its own: opened from the list's menu and by Ctrl+N, it keeps its
// rows whatever the view reads next, sorts by a click on a title (numbers as numbers, date-times
// as time runs, flagged cells last), hides and shows columns from the header's menu and remembers
// the layout for the next window of the kind, counts rows in its status line, copies, finds and
// saves in the order it shows, and opens a row in its record window; the checks' findings open
// in one too, and a finding there leads to its record.
#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "check_dlg.h"
#include "find_row_dialog.h"
#include "finding_columns.h"
#include "finding_list_window.h"
#include "list_ctrl_h.h"
#include "record_list_window.h"
#include "record_view.h"
#include "record_window.h"
#include "row_export.h"
#include "sorted_rows_model.h"
#include "station.h"
#include "ui_language.h"
#include "view_dialogs.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::Bytes;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::CCheckDlg;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::FindingListWindow;
using vesk::ui::ListWindow;
using vesk::ui::RecordListWindow;
using vesk::ui::RecordView;

namespace {

// Debug records whose sequence numbers sort differently as texts ("10" < "100" < "9") and as
// numbers, whose dates are out of order, and three with flagged cells:
//   row 0: 10, 2024-01-02   row 1: 9, 2024-03-01   row 2: 100, 2023-12-31
//   row 3: bad digits in the number and month 13 (both flagged)   row 4: erased (all flagged)
//   row 5: 8, a date of zeros (flagged: no real moment)
Bytes SortingDebugFile() {
  Bytes file;
  const auto append = [&file](const Bytes& record) { file.insert(file.end(), record.begin(), record.end()); };
  append(vesk::test::DebugRecord(10, vesk::test::BcdDateTime(2024, 1, 2, 8, 30, 0)));
  append(vesk::test::DebugRecord(9, vesk::test::BcdDateTime(2024, 3, 1, 8, 30, 0)));
  append(vesk::test::DebugRecord(100, vesk::test::BcdDateTime(2023, 12, 31, 8, 30, 0)));
  Bytes faulty = vesk::test::DebugRecord(2, vesk::test::BcdDateTime(2024, 13, 1, 8, 30, 0));
  faulty[1] = 0x1A;
  append(faulty);
  append(Bytes(130, 0xFF));
  append(vesk::test::DebugRecord(8, Bytes(7, 0)));
  return file;
}
constexpr int kSortingRows = 6;
constexpr int kSequenceColumn = 0;
constexpr int kDateColumn = 5;

// The debug view queried on SortingDebugFile in the working directory, with settings of its own.
struct DebugViewFixture {
  ScopedWorkingDirectory dir;
  QTemporaryDir settingsDir;
  QSettings settings{settingsDir.filePath(QStringLiteral("viewer.ini")), QSettings::IniFormat};
  RecordingPresenter messages;
  std::unique_ptr<RecordView> view;

  DebugViewFixture() {
    vesk::test::WriteFile(QStringLiteral("debug_A.bin"), SortingDebugFile());
    view.reset(vesk::ui::CreateView(ViewKind::Debug, messages, nullptr));
    view->SetSettings(&settings);
    view->resize(900, 500);
    view->LayoutList();
    view->show();
    view->queryButton()->click();
  }

  RecordListWindow* Open() {
    RecordListWindow* window = view->OpenInNewWindow();
    if (window != nullptr && !QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
  }
};

// The rows of the copied rows in the order the window shows them.
std::vector<int> ShownRows(const ListWindow& window) {
  std::vector<int> rows;
  for (int place = 0; place < window.sortedModel()->rowCount(); ++place) rows.push_back(window.sortedModel()->SourceRow(place));
  return rows;
}

void ClickTitle(ListWindow& window, int column) {
  QHeaderView* header = window.table()->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QAction* MenuEntry(QMenu& menu, int column) {
  for (QAction* entry : menu.actions()) {
    if (entry->data().toInt() == column) return entry;
  }
  return nullptr;
}

QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

}  // namespace

class ListWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void opensFromTheMenuAndCtrlNAndKeepsItsRows();
  void sortsByAClickOnATitle_data();
  void sortsByAClickOnATitle();
  void selectionFollowsItsRowsWhenSorted();
  void headerMenuHidesAndShowsAndTheLayoutIsRemembered();
  void doubleClickOnAnEdgeFitsTheColumn();
  void statusLineCountsRowsSelectionAndFilter();
  void copyFindAndExportFollowTheOrderShown();
  void opensARowInItsRecordWindowAndStepsInTheOrderShown();
  void stepsPastTheFilesEndsWhereTheSortPutThemMidList();
  void twoSidesInTwoWindowsAtOnce();
  void findingsWindowSortsAndLeadsToTheRecord();
};

void ListWindowTest::opensFromTheMenuAndCtrlNAndKeepsItsRows() {
  DebugViewFixture fixture;
  RecordView& view = *fixture.view;
  QAction* action = view.newWindowAction();
  QVERIFY(action != nullptr);
  QCOMPARE(action->text(), QStringLiteral("在新窗口中打开"));
  QVERIFY(view.list()->actions().contains(action));  // the list's context menu lists its actions
  QVERIFY(action->isEnabled());

  // A shortcut works in the active window.
  view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&view));
  view.list()->setFocus();
  QTest::keyClick(view.list(), Qt::Key_N, Qt::ControlModifier);
  const auto windows = view.findChildren<RecordListWindow*>();
  QCOMPARE(windows.size(), 1);
  RecordListWindow& window = *windows.front();
  QVERIFY(window.isVisible());
  QVERIFY(window.isWindow());
  QVERIFY(window.windowTitle().contains(view.headingLabel()->text()));
  QVERIFY(window.windowTitle().contains(QStringLiteral("加油点 A")));
  QVERIFY(window.windowTitle().contains(QDir::toNativeSeparators(fixture.dir.path())));
  QCOMPARE(window.rowModel()->rowCount(), kSortingRows);
  QCOMPARE(window.rowModel()->columnCount(), view.list()->rowModel()->columnCount());

  // The view empties its list (another folder): the window keeps its own rows, and opens none then.
  QTemporaryDir empty;
  view.SetFolder(empty.path().toStdString());
  QVERIFY(!action->isEnabled());
  QCOMPARE(view.OpenInNewWindow(), nullptr);
  QCOMPARE(window.rowModel()->rowCount(), kSortingRows);
  QCOMPARE(window.table()->model()->index(2, kSequenceColumn).data().toString(), QStringLiteral("100"));

  // The window behaves as a window: it sizes freely and maximises, the list filling it.
  window.showMaximized();
  QTRY_VERIFY(window.isMaximized());
  QCOMPARE(window.centralWidget(), window.table());
}

void ListWindowTest::sortsByAClickOnATitle_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("clicks");
  QTest::addColumn<std::vector<int>>("rows");
  // Numbers as numbers (8 < 9 < 10 < 100), flagged cells last whichever the direction.
  QTest::newRow("number up") << kSequenceColumn << 1 << std::vector<int>{5, 1, 0, 2, 3, 4};
  QTest::newRow("number down") << kSequenceColumn << 2 << std::vector<int>{2, 0, 1, 5, 3, 4};
  // Date-times as time runs, the flagged ones last in the file's order.
  QTest::newRow("date up") << kDateColumn << 1 << std::vector<int>{2, 0, 1, 3, 4, 5};
  QTest::newRow("date down") << kDateColumn << 2 << std::vector<int>{1, 0, 2, 3, 4, 5};
  // A third click gives the file's order back.
  QTest::newRow("cleared") << kSequenceColumn << 3 << std::vector<int>{0, 1, 2, 3, 4, 5};
}

void ListWindowTest::sortsByAClickOnATitle() {
  QFETCH(int, column);
  QFETCH(int, clicks);
  QFETCH(std::vector<int>, rows);
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  QCOMPARE(ShownRows(*window), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int click = 0; click < clicks; ++click) ClickTitle(*window, column);
  QCOMPARE(ShownRows(*window), rows);
  // The view's own list keeps the file's order.
  QCOMPARE(fixture.view->list()->GetItemText(0, kSequenceColumn), QStringLiteral("10"));
}

void ListWindowTest::selectionFollowsItsRowsWhenSorted() {
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  window->SelectRow(2);  // 100
  ClickTitle(*window, kSequenceColumn);
  QCOMPARE(window->CurrentRow(), 2);
  QCOMPARE(window->SelectedRows(), std::vector<std::size_t>{2});
  QCOMPARE(window->table()->currentIndex().row(), 3);  // 8, 9, 10, then 100
}

void ListWindowTest::headerMenuHidesAndShowsAndTheLayoutIsRemembered() {
  DebugViewFixture fixture;
  RecordListWindow* first = fixture.Open();
  QVERIFY(first != nullptr);
  QHeaderView* header = first->table()->horizontalHeader();
  constexpr int kFileNameColumn = 1;
  {
    std::unique_ptr<QMenu> menu(first->MakeHeaderMenu(nullptr));
    QCOMPARE(menu->actions().size(), header->count());
    QAction* entry = MenuEntry(*menu, kFileNameColumn);
    QVERIFY(entry != nullptr && entry->isChecked());
    QCOMPARE(entry->text(), QStringLiteral("FILE_NAME"));
    entry->trigger();
  }
  QVERIFY(header->isSectionHidden(kFileNameColumn));
  // Copy takes the columns shown.
  first->SelectRow(0);
  QVERIFY(!first->SelectedRowsText().contains(QStringLiteral("FILE_NAME")));
  header->moveSection(header->visualIndex(kDateColumn), 0);
  header->resizeSection(kSequenceColumn, 123);
  first->close();

  // The next window of the kind opens with that layout; sorting starts over in the file's order.
  RecordListWindow* second = fixture.Open();
  QVERIFY(second != nullptr);
  QHeaderView* next = second->table()->horizontalHeader();
  QVERIFY(next->isSectionHidden(kFileNameColumn));
  QCOMPARE(next->logicalIndex(0), kDateColumn);
  QCOMPARE(next->sectionSize(kSequenceColumn), 123);
  QCOMPARE(ShownRows(*second), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  {
    std::unique_ptr<QMenu> menu(second->MakeHeaderMenu(nullptr));
    QAction* entry = MenuEntry(*menu, kFileNameColumn);
    QVERIFY(!entry->isChecked());
    entry->trigger();
  }
  QVERIFY(!next->isSectionHidden(kFileNameColumn));
  QVERIFY(next->sectionSize(kFileNameColumn) > 0);

  // The last column shown cannot be hidden.
  for (int column = 0; column < next->count(); ++column) second->SetColumnShown(column, false);
  QCOMPARE(next->count() - next->hiddenSectionCount(), 1);
  std::unique_ptr<QMenu> menu(second->MakeHeaderMenu(nullptr));
  for (QAction* entry : menu->actions()) QCOMPARE(entry->isEnabled(), !entry->isChecked());

  // Another kind keeps its own layout.
  QVERIFY(fixture.settings.contains(ListWindow::LayoutKey(QStringLiteral("debug"))));
  QVERIFY(!fixture.settings.contains(ListWindow::LayoutKey(QStringLiteral("findings"))));
}

void ListWindowTest::doubleClickOnAnEdgeFitsTheColumn() {
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  QHeaderView* header = window->table()->horizontalHeader();
  header->resizeSection(kDateColumn, 12);
  const QPoint edge(header->sectionViewportPosition(kDateColumn) + header->sectionSize(kDateColumn) - 1,
                    header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, edge);
  const int dateWidth = window->fontMetrics().horizontalAdvance(QStringLiteral("2024-01-02 08:30:00"));
  QVERIFY2(header->sectionSize(kDateColumn) > dateWidth, qPrintable(QString::number(header->sectionSize(kDateColumn))));
}

void ListWindowTest::statusLineCountsRowsSelectionAndFilter() {
  DebugViewFixture fixture;
  RecordListWindow* all = fixture.Open();
  QVERIFY(all != nullptr);
  QCOMPARE(all->statusLabel()->text(), QStringLiteral("共 6 行    已选 0 行    全部记录"));
  all->table()->selectionModel()->select(
      QItemSelection(all->sortedModel()->index(1, 0), all->sortedModel()->index(3, 0)),
      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QCOMPARE(all->statusLabel()->text(), QStringLiteral("共 6 行    已选 3 行    全部记录"));

  // Filtered: the range in the status line and the title.
  RecordView& view = *fixture.view;
  view.startPicker()->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
  view.endPicker()->setDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
  view.filterButton()->click();
  RecordListWindow* filtered = fixture.Open();
  QVERIFY(filtered != nullptr);
  QCOMPARE(filtered->rowModel()->rowCount(), 2);
  const QString range = QStringLiteral("2024-01-01 00:00:00 至 2024-12-31 23:59:59");
  QCOMPARE(filtered->statusLabel()->text(), QStringLiteral("共 2 行    已选 0 行    ") + range);
  QVERIFY(filtered->windowTitle().contains(range));
}

void ListWindowTest::copyFindAndExportFollowTheOrderShown() {
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  ClickTitle(*window, kSequenceColumn);  // 8, 9, 10, 100, flagged, erased
  window->table()->selectAll();
  window->table()->setFocus();
  QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = Lines(QApplication::clipboard()->text());
  QCOMPARE(copied.size(), 1 + kSortingRows);
  QVERIFY(copied[0].startsWith(QStringLiteral("DEBUG_SEQ_NB\t")));
  QVERIFY(copied[1].startsWith(QStringLiteral("8\t")));
  QVERIFY(copied[4].startsWith(QStringLiteral("100\t")));

  // Find walks the rows as shown: from 9 (place 1) the next "2024-01" is 10's row, the next
  // "motor" 100's.
  window->SelectRow(1);
  QVERIFY(window->FindRow(QStringLiteral("2024-01"), vesk::ui::SearchDirection::Forward));
  QCOMPARE(window->CurrentRow(), 0);
  QVERIFY(window->FindRow(QStringLiteral("motor"), vesk::ui::SearchDirection::Forward));
  QCOMPARE(window->CurrentRow(), 2);
  QVERIFY(!window->FindRow(QStringLiteral("no such text"), vesk::ui::SearchDirection::Forward));
  QTest::keyClick(window->table(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(window->findDialog() != nullptr && window->findDialog()->isVisible());

  // Saved in the order shown, the flags column last as the view saves it.
  const QString path = fixture.dir.path() + QStringLiteral("/sorted.csv");
  QVERIFY(window->ExportTo(path, vesk::ui::kExportChoices[2].form));  // JSON Lines
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QStringList lines = Lines(QString::fromUtf8(saved.readAll()));
  QCOMPARE(lines.size(), kSortingRows);
  QVERIFY2(lines[0].contains(QStringLiteral("\"DEBUG_SEQ_NB\":\"8\"")), qPrintable(lines[0]));
  QVERIFY(lines[3].contains(QStringLiteral("\"DEBUG_SEQ_NB\":\"100\"")));
  QVERIFY(lines[5].contains(QStringLiteral("erased")));
  QVERIFY(fixture.messages.messages.isEmpty());
}

void ListWindowTest::opensARowInItsRecordWindowAndStepsInTheOrderShown() {
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  ClickTitle(*window, kSequenceColumn);  // rows 5, 1, 0, 2, 3, 4
  QTableView& table = *window->table();
  const QModelIndex second = table.model()->index(1, kDateColumn);
  const QPoint at = table.visualRect(second).center();
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
  vesk::ui::RecordWindow* record = window->recordWindow();
  QVERIFY(record != nullptr && record->isVisible());
  QCOMPARE(record->row(), std::size_t{1});
  QCOMPARE(record->selectedField(), std::size_t{kDateColumn});  // the cell double-clicked
  record->nextButton()->click();
  QCOMPARE(record->row(), std::size_t{0});  // 10 follows 9 in the order shown
  QCOMPARE(window->CurrentRow(), 0);
  // The view queries again: the window's record stays readable.
  fixture.view->queryButton()->click();
  record->nextButton()->click();
  QCOMPARE(record->row(), std::size_t{2});
  QCOMPARE(window->CurrentRow(), 2);
}

// The file's first and last records are no ends of a sorted list: Up and Down move from them,
// the buttons with them, and only the first and last rows shown stop the steps.
void ListWindowTest::stepsPastTheFilesEndsWhereTheSortPutThemMidList() {
  DebugViewFixture fixture;
  RecordListWindow* window = fixture.Open();
  QVERIFY(window != nullptr);
  ClickTitle(*window, kSequenceColumn);
  QCOMPARE(ShownRows(*window), (std::vector<int>{5, 1, 0, 2, 3, 4}));
  const auto open = [window](int row) {
    window->SelectRow(row);
    window->openAction()->trigger();
    return window->recordWindow();
  };

  // The file's first record, third in the list.
  vesk::ui::RecordWindow* record = open(0);
  QVERIFY(record != nullptr && record->isVisible());
  // Up and Down are the window's own keys: it must have the keyboard, not the list behind it.
  QTRY_COMPARE(QApplication::activeWindow(), record);
  QCOMPARE(record->row(), std::size_t{0});
  QVERIFY(record->previousButton()->isEnabled());
  QVERIFY(record->nextButton()->isEnabled());
  QTest::keyClick(record, Qt::Key_Up);
  QCOMPARE(record->row(), std::size_t{1});
  QCOMPARE(window->CurrentRow(), 1);
  QTest::keyClick(record, Qt::Key_Down);
  QCOMPARE(record->row(), std::size_t{0});
  QTest::keyClick(record->fieldsView(), Qt::Key_Down);
  QCOMPARE(record->row(), std::size_t{2});
  QCOMPARE(window->CurrentRow(), 2);

  // The file's last record, first in the list: Up stops there, Down moves on.
  open(5);
  QVERIFY(!record->previousButton()->isEnabled());
  QVERIFY(record->nextButton()->isEnabled());
  QTest::keyClick(record, Qt::Key_Up);
  QCOMPARE(record->row(), std::size_t{5});
  QTest::keyClick(record, Qt::Key_Down);
  QCOMPARE(record->row(), std::size_t{1});

  // The last row shown, not the file's last, ends the steps down.
  open(4);
  QVERIFY(!record->nextButton()->isEnabled());
  QTest::keyClick(record, Qt::Key_Down);
  QCOMPARE(record->row(), std::size_t{4});
  record->previousButton()->click();
  QCOMPARE(record->row(), std::size_t{3});

  // Sorted again under the open window, the buttons follow the record's new place.
  open(5);
  QVERIFY(!record->previousButton()->isEnabled());
  ClickTitle(*window, kSequenceColumn);  // the other way
  const std::vector<int> shown = ShownRows(*window);
  const auto place = std::find(shown.begin(), shown.end(), 5) - shown.begin();
  QVERIFY2(place > 0 && place + 1 < kSortingRows, "row 5 should be mid-list when sorted the other way");
  QVERIFY(record->previousButton()->isEnabled());
  QVERIFY(record->nextButton()->isEnabled());
  record->previousButton()->click();
  QCOMPARE(record->row(), static_cast<std::size_t>(shown[static_cast<std::size_t>(place - 1)]));
}

void ListWindowTest::twoSidesInTwoWindowsAtOnce() {
  QTemporaryDir dir;
  vesk::samplegen::WriteFiles(dir.path().toStdString(), vesk::samplegen::GenerateStation({.records = 40}));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  QVERIFY(dialog.OpenFolder(dir.path()));
  dialog.OpenView(ViewKind::Transactions);
  RecordView& view = *dialog.view(ViewKind::Transactions);
  view.sideCombo()->setCurrentIndex(0);
  view.queryButton()->click();
  RecordListWindow* sideA = view.OpenInNewWindow();
  view.sideCombo()->setCurrentIndex(1);
  view.queryButton()->click();
  RecordListWindow* sideB = view.OpenInNewWindow();
  QVERIFY(sideA != nullptr && sideB != nullptr && sideA != sideB);
  QVERIFY(sideA->isVisible() && sideB->isVisible());
  QVERIFY(sideA->windowTitle().contains(QStringLiteral("加油点 A")));
  QVERIFY(sideB->windowTitle().contains(QStringLiteral("加油点 B")));
  // Each holds its side's rows: B's are those the view lists now, A's those it listed before.
  QCOMPARE(sideB->rowModel()->rows().allText(), view.list()->rowModel()->rows().allText());
  QVERIFY(sideA->rowModel()->rows().allText() != sideB->rowModel()->rows().allText());
  QVERIFY(messages.messages.isEmpty());
}

void ListWindowTest::findingsWindowSortsAndLeadsToTheRecord() {
  QTemporaryDir dir;
  vesk::samplegen::WriteFiles(dir.path().toStdString(), vesk::samplegen::GenerateStation({.records = 400, .plant = true}));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  QVERIFY(dialog.OpenFolder(dir.path()));
  dialog.OpenChecks();
  CCheckDlg& checks = *dialog.checksView();
  checks.sideCombo()->setCurrentIndex(CCheckDlg::kBothSides);
  checks.queryButton()->click();
  QVERIFY(checks.findings().size() > 2);
  QVERIFY(checks.newWindowAction()->isEnabled());
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  checks.list()->setFocus();
  QTest::keyClick(checks.list(), Qt::Key_N, Qt::ControlModifier);
  const auto windows = checks.findChildren<FindingListWindow*>();
  QCOMPARE(windows.size(), 1);
  FindingListWindow& window = *windows.front();
  QCOMPARE(window.rowModel()->rowCount(), static_cast<int>(checks.findings().size()));
  QVERIFY(window.windowTitle().contains(QStringLiteral("全部")));

  // The record column sorts as numbers, rows without a record after those with one.
  const int recordColumn = static_cast<int>(vesk::checks::FindingColumn::Record);
  ClickTitle(window, recordColumn);
  std::vector<long long> records;
  bool emptySeen = false;
  for (const int row : ShownRows(window)) {
    const auto& finding = window.findings()[static_cast<std::size_t>(row)];
    if (!finding.record) {
      emptySeen = true;
      continue;
    }
    QVERIFY2(!emptySeen, "a finding with a record after one without");
    records.push_back(static_cast<long long>(*finding.record));
  }
  QVERIFY(std::is_sorted(records.begin(), records.end()));

  // Opening a finding with a record shows it in its view, as the checks view does.
  int place = 0;
  while (!window.findings()[static_cast<std::size_t>(window.sortedModel()->SourceRow(place))].record) ++place;
  const auto& finding = window.findings()[static_cast<std::size_t>(window.sortedModel()->SourceRow(place))];
  window.table()->selectionModel()->setCurrentIndex(window.sortedModel()->index(place, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  window.table()->setFocus();
  QTest::keyClick(window.table(), Qt::Key_Return);
  RecordView* view = dialog.view(finding.kind);
  QVERIFY(view != nullptr && view->isVisible());
  QCOMPARE(view->list()->currentIndex().row(), static_cast<int>(*finding.record));

  // Saved in the order shown.
  const QString path = dir.path() + QStringLiteral("/findings.csv");
  QVERIFY(window.ExportTo(path, vesk::ui::kExportChoices[1].form));
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QStringList lines = Lines(QString::fromLatin1(saved.readAll()));
  QCOMPARE(lines.size(), 1 + static_cast<int>(checks.findings().size()));
  QCOMPARE(lines[1].section(QLatin1Char(','), recordColumn, recordColumn), QString::number(records.front()));
  QVERIFY(messages.messages.isEmpty());
}

VESK_QTEST(ListWindowTest)
#include "list_window_test.moc"
