// The timeline view on the samples: its list is `vesklog timeline`'s rows event for event, the
// date filter and a span chosen on the chart narrow it as the core would, and an event opens in
// the view of its kind or in its record window, where a delivery lists the faults and debug
// records around it.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "around.h"
#include "list_ctrl_h.h"
#include "load_side.h"
#include "record_view.h"
#include "record_window.h"
#include "station.h"
#include "timeline_chart.h"
#include "timeline_dlg.h"
#include "timeline_rows.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::RowTable;
using vesk::test::RecordingPresenter;
using vesk::timeline::Event;
using vesk::timeline::EventKind;
using vesk::timeline::LoadedSide;
using vesk::timeline::SideTimeline;
using vesk::ui::CListCtrlH;
using vesk::ui::CTimelineDlg;
using vesk::ui::CVeskLogViewerDlg;

namespace {

const std::filesystem::path& SamplesDir() {
  static const std::filesystem::path dir = QDir(QStringLiteral(VESK_SAMPLES_DIR)).filesystemAbsolutePath();
  return dir;
}

LoadedSide LoadSamples(const std::string& side, const vesk::DateFilter* filter = nullptr) {
  return vesk::timeline::LoadSide(SamplesDir(), side, vesk::timeline::kAllKinds, filter);
}

RowTable RowsOf(const SideTimeline& side) {
  const SideTimeline* sides[] = {&side};
  return vesk::timeline::EventRows(sides, vesk::timeline::Language::Chinese);
}

// Every cell and every row's flags and offset alike; the first difference is the failure's text.
void ExpectSameRows(const RowTable& shown, const RowTable& expected) {
  QCOMPARE(shown.rowCount(), expected.rowCount());
  QCOMPARE(shown.columnCount(), expected.columnCount());
  for (std::size_t row = 0; row < expected.rowCount(); ++row) {
    for (std::size_t column = 0; column < expected.columnCount(); ++column) {
      if (shown.cell(row, column) != expected.cell(row, column)) {
        QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3, expected %4")
                             .arg(row)
                             .arg(column)
                             .arg(QString::fromUtf8(shown.cell(row, column)), QString::fromUtf8(expected.cell(row, column)))));
      }
    }
    QCOMPARE(shown.flagsText(row), expected.flagsText(row));
    QCOMPARE(shown.sourceOffset(row), expected.sourceOffset(row));
  }
}

void ExpectSameEvents(const std::vector<Event>& shown, const std::vector<Event>& expected) {
  QCOMPARE(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QCOMPARE(shown[i].kind, expected[i].kind);
    QCOMPARE(shown[i].record, expected[i].record);
    QCOMPARE(shown[i].time, expected[i].time);
  }
}

QDateTime PickerTime(vesk::timeline::Seconds moment) {
  return QDateTime::fromString(QString::fromStdString(vesk::timeline::MomentText(moment)),
                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void DoubleClickRow(CListCtrlH& list, int row) {
  const QModelIndex index = list.model()->index(row, 0);
  list.scrollTo(index);
  const QPoint at = list.visualRect(index).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void PressEnterOn(CListCtrlH& list, int row) {
  list.setFocus();
  list.setCurrentIndex(list.model()->index(row, 0));
  QTest::keyClick(&list, Qt::Key_Return);
}

// The main window on the samples, the timeline shown and queried on side A.
struct Viewer {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog{messages};
  CTimelineDlg* view = nullptr;

  explicit Viewer(const QString& folder = QStringLiteral(VESK_SAMPLES_DIR)) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) qWarning("the window was not exposed");
    dialog.OpenFolder(folder);
    dialog.button(1015)->click();
    view = dialog.timelineView();
    view->queryButton()->click();
  }
};

}  // namespace

class TimelineViewTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheCommandLinesRows();
  void dateFilterNarrowsAsTheCore();
  void shiftDragOnTheChartListsItsSpan();
  void wheelZoomsAroundTheCursorAndDragPans();
  void doubleClickOpensTheEventInItsView();
  void enterOpensTheRecordWindow();
  void deliveryWindowListsWhatHappenedAround();
  void unreadableFileIsReportedAndTheRestListed();
  void agreesWithTheCommandLineOnAPlantedStation();
};

void TimelineViewTest::listsTheCommandLinesRows() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  for (const int side : {0, 1}) {
    view.sideCombo()->setCurrentIndex(side);
    view.queryButton()->click();
    const LoadedSide expected = LoadSamples(side == 0 ? "A" : "B");
    QVERIFY(expected.timeline.events().size() > 100);
    ExpectSameRows(view.list()->rowModel()->rows(), RowsOf(expected.timeline));
    std::vector<Event> events(expected.timeline.events().begin(), expected.timeline.events().end());
    events.insert(events.end(), expected.timeline.unplaced().begin(), expected.timeline.unplaced().end());
    ExpectSameEvents(view.listedEvents(), events);
  }
  QVERIFY(viewer.messages.messages.isEmpty());
  QVERIFY(view.chart()->isVisible());
  QVERIFY(!view.chart()->data()->empty());
  // The chart sits between the controls and the list, which keep their room.
  QVERIFY(view.chart()->geometry().bottom() < view.list()->geometry().top());
  QVERIFY(view.chart()->geometry().top() >= view.filterButton()->geometry().bottom());
}

void TimelineViewTest::dateFilterNarrowsAsTheCore() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  const auto all = view.listedEvents();
  // A stretch from a third to two thirds of the side's events.
  const vesk::timeline::Seconds from = all[all.size() / 3].time;
  const vesk::timeline::Seconds to = all[2 * all.size() / 3].time;
  view.startPicker()->setDateTime(PickerTime(from));
  view.endPicker()->setDateTime(PickerTime(to));
  view.filterButton()->click();

  const vesk::DateFilter filter{vesk::ui::PickerText(*view.startPicker()), vesk::ui::PickerText(*view.endPicker())};
  const LoadedSide expected = LoadSamples("A", &filter);
  ExpectSameRows(view.list()->rowModel()->rows(), RowsOf(expected.timeline));
  QVERIFY(view.listedEvents().size() < all.size());
  QVERIFY(view.listedEvents().size() > all.size() / 4);
  QCOMPARE(view.filterRequest(), 0);

  // "查询" alone reads everything again, as in the histories.
  view.queryButton()->click();
  QCOMPARE(view.listedEvents().size(), all.size());

  // A range that ends before it starts lists nothing and says why.
  view.startPicker()->setDateTime(PickerTime(to));
  view.endPicker()->setDateTime(PickerTime(from));
  view.filterButton()->click();
  QCOMPARE(view.list()->GetItemCount(), 0);
  QVERIFY(view.noticeLabel()->text().contains(PickerTime(to).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

void TimelineViewTest::shiftDragOnTheChartListsItsSpan() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  vesk::ui::TimelineChart& chart = *view.chart();
  const std::size_t everything = view.listedEvents().size();
  const QRect plot = chart.Painter().plot();
  const QPoint start(plot.left() + plot.width() * 3 / 10, plot.center().y());
  const QPoint end(plot.left() + plot.width() * 6 / 10, plot.center().y());
  const vesk::timeline::Seconds fromTime = chart.Painter().TimeAt(start.x());
  const vesk::timeline::Seconds toTime = chart.Painter().TimeAt(end.x());

  QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, start);
  QTest::mouseMove(&chart, end);
  QTest::mouseRelease(&chart, Qt::LeftButton, Qt::ShiftModifier, end);
  QVERIFY(chart.selection().has_value());
  QCOMPARE(chart.selection()->from, fromTime);
  QCOMPARE(chart.selection()->to, toTime);
  // Dragging with Shift selects; it does not move the chart.
  QCOMPARE(chart.Painter().TimeAt(start.x()), fromTime);

  const LoadedSide expected = LoadSamples("A");
  std::vector<Event> inSpan;
  for (const Event& event : expected.timeline.events()) {
    if (event.time >= fromTime && event.time <= toTime) inSpan.push_back(event);
  }
  QVERIFY(!inSpan.empty());
  QVERIFY(inSpan.size() < everything);
  ExpectSameEvents(view.listedEvents(), inSpan);
  QCOMPARE(static_cast<std::size_t>(view.list()->GetItemCount()), inSpan.size());
  QCOMPARE(view.list()->GetItemText(0, 1), QString::fromStdString(vesk::timeline::MomentText(inSpan.front().time)));
  QVERIFY(view.allButton()->isEnabled());

  // "全部" and a double-click on the chart list everything again.
  view.allButton()->click();
  QCOMPARE(view.listedEvents().size(), everything);
  QVERIFY(!view.allButton()->isEnabled());
  QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, start);
  QTest::mouseMove(&chart, end);
  QTest::mouseRelease(&chart, Qt::LeftButton, Qt::ShiftModifier, end);
  QCOMPARE(view.listedEvents().size(), inSpan.size());
  QTest::mouseDClick(&chart, Qt::LeftButton, {}, plot.center());
  QCOMPARE(view.listedEvents().size(), everything);
  QVERIFY(!chart.selection().has_value());
}

void TimelineViewTest::wheelZoomsAroundTheCursorAndDragPans() {
  Viewer viewer;
  vesk::ui::TimelineChart& chart = *viewer.view->chart();
  const QRect plot = chart.Painter().plot();
  const QPoint cursor(plot.left() + plot.width() / 4, plot.center().y());
  const auto wheel = [&](int steps) {
    QWheelEvent event(cursor, chart.mapToGlobal(cursor), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &event);
  };
  QCOMPARE(chart.Painter().period(), vesk::timeline::Period::Day);
  const vesk::timeline::Seconds underCursor = chart.Painter().TimeAt(cursor.x());
  const vesk::timeline::Seconds wide = chart.visibleSpan().to - chart.visibleSpan().from;
  for (int i = 0; i < 40 && chart.Painter().period() == vesk::timeline::Period::Day; ++i) wheel(1);
  QCOMPARE(chart.Painter().period(), vesk::timeline::Period::Hour);
  QVERIFY(chart.visibleSpan().to - chart.visibleSpan().from < wide / 4);
  // The moment under the cursor stays there, within a pixel's worth of seconds.
  const double secondsPerPixel = double(chart.visibleSpan().to - chart.visibleSpan().from) / plot.width();
  QVERIFY(std::abs(double(chart.Painter().TimeAt(cursor.x()) - underCursor)) <= 2 * secondsPerPixel + 1);

  // Dragging left by 100 pixels shows what lay 100 pixels to the right.
  const vesk::timeline::Seconds right = chart.Painter().TimeAt(cursor.x() + 100);
  QTest::mousePress(&chart, Qt::LeftButton, {}, cursor + QPoint(100, 0));
  QTest::mouseMove(&chart, cursor);
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, cursor);
  QVERIFY(std::abs(double(chart.Painter().TimeAt(cursor.x()) - right)) <= 2 * secondsPerPixel + 1);
  QVERIFY(!chart.selection().has_value());

  // Zooming out stops at the whole of the data.
  for (int i = 0; i < 80; ++i) wheel(-1);
  QCOMPARE(chart.visibleSpan().to - chart.visibleSpan().from, wide);
}

void TimelineViewTest::doubleClickOpensTheEventInItsView() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  view.sideCombo()->setCurrentIndex(1);
  view.queryButton()->click();
  // Through the date filter from the middle on, so that an event's row in its filtered history is
  // not its record: the view opened lists every record.
  view.startPicker()->setDateTime(PickerTime(view.listedEvents()[view.listedEvents().size() / 2].time));
  view.endPicker()->setDateTime(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
  view.filterButton()->click();
  const std::vector<Event> listed = view.listedEvents();
  const SideTimeline& side = *view.sideTimeline();
  for (const EventKind kind : vesk::timeline::kEventKinds) {
    // The last event of the kind: far from its history's first row.
    const auto found = std::find_if(listed.rbegin(), listed.rend(), [&](const Event& event) { return event.kind == kind; });
    QVERIFY(found != listed.rend());
    const int row = static_cast<int>(listed.rend() - found) - 1;
    viewer.dialog.OpenTimeline();
    DoubleClickRow(*view.list(), row);

    vesk::ui::RecordView* opened = viewer.dialog.view(vesk::timeline::ViewOf(kind));
    QVERIFY(opened != nullptr);
    QVERIFY(opened->isVisible());
    QVERIFY(!view.isVisible());
    QCOMPARE(opened->side(), std::string_view("B"));
    const CListCtrlH& list = *opened->list();
    QCOMPARE(list.currentIndex().row(), static_cast<int>(found->record));
    QCOMPARE(list.SelectedRows(), std::vector<std::size_t>{found->record});
    QVERIFY(list.viewport()->rect().contains(list.visualRect(list.currentIndex())));
    QCOMPARE(list.rowModel()->rows().sourceOffset(found->record), side.Offset(*found));
    if (kind == EventKind::Delivery) QVERIFY(found->row != found->record);
  }
  QVERIFY(viewer.messages.messages.isEmpty());
}

void TimelineViewTest::enterOpensTheRecordWindow() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  const std::vector<Event> listed = view.listedEvents();
  const auto fault = std::find_if(listed.begin(), listed.end(), [](const Event& event) { return event.kind == EventKind::Fault; });
  QVERIFY(fault != listed.end());
  PressEnterOn(*view.list(), static_cast<int>(fault - listed.begin()));

  vesk::ui::RecordWindow* window = view.recordWindow(EventKind::Fault);
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  QVERIFY(view.isVisible());  // the timeline stays
  QCOMPARE(window->row(), std::size_t{fault->row});
  const QString offset = QStringLiteral("0x") + QString::number(view.sideTimeline()->Offset(*fault), 16).toUpper();
  QVERIFY2(window->captionLabel()->text().contains(offset), qPrintable(window->captionLabel()->text()));
  // The fault's own bytes: the window's fields show what the fault history's row shows.
  QVERIFY(window->fieldsView()->model()->rowCount() > 0);
  QVERIFY(window->aroundList() == nullptr);

  // Down steps to the history's next record, and the list follows.
  window->nextButton()->click();
  QCOMPARE(window->row(), std::size_t{fault->row} + 1);
  const Event current = listed[static_cast<std::size_t>(view.list()->currentIndex().row())];
  QCOMPARE(current.kind, EventKind::Fault);
  QCOMPARE(current.row, fault->row + 1);
}

void TimelineViewTest::deliveryWindowListsWhatHappenedAround() {
  Viewer viewer;
  CTimelineDlg& view = *viewer.view;
  const LoadedSide expected = LoadSamples("A");
  const std::vector<Event> listed = view.listedEvents();
  // A delivery with faults or debug records around it, and one without.
  std::size_t withSome = listed.size();
  std::size_t withNone = listed.size();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].kind != EventKind::Delivery || !listed[i].placed) continue;
    const bool some = !vesk::timeline::Around(expected.timeline, listed[i]).empty();
    if (some && withSome == listed.size()) withSome = i;
    if (!some && withNone == listed.size()) withNone = i;
  }
  QVERIFY(withSome < listed.size());

  PressEnterOn(*view.list(), static_cast<int>(withSome));
  vesk::ui::RecordWindow& window = *view.recordWindow(EventKind::Delivery);
  const std::vector<Event> around = vesk::timeline::Around(expected.timeline, listed[withSome]);
  ExpectSameEvents(window.aroundEvents(), around);
  RowTable aroundRows(vesk::timeline::kEventColumns.size());
  for (const Event& event : around) {
    vesk::timeline::AppendEventRow(expected.timeline, event, vesk::timeline::Language::Chinese, aroundRows);
  }
  ExpectSameRows(window.aroundList()->rowModel()->rows(), aroundRows);
  QVERIFY(window.aroundLabel()->text().contains(QString::number(around.size())));
  if (withNone < listed.size()) {
    PressEnterOn(*view.list(), static_cast<int>(withNone));
    QCOMPARE(window.aroundList()->GetItemCount(), 0);
  }

  // The transactions view's own record window lists the same.
  viewer.dialog.ShowRecordOf(vesk::ViewKind::Transactions, QStringLiteral("A"), listed[withSome].record, true);
  vesk::ui::RecordView& transactions = *viewer.dialog.view(vesk::ViewKind::Transactions);
  vesk::ui::RecordWindow& historyWindow = *transactions.recordWindow();
  QVERIFY(historyWindow.isVisible());
  ExpectSameEvents(historyWindow.aroundEvents(), around);

  // Opening one of them shows it in its view and its own record window.
  PressEnterOn(*historyWindow.aroundList(), 0);
  vesk::ui::RecordView* opened = viewer.dialog.view(vesk::timeline::ViewOf(around.front().kind));
  QVERIFY(opened != nullptr && opened->isVisible());
  QCOMPARE(opened->list()->currentIndex().row(), static_cast<int>(around.front().record));
  QVERIFY(opened->recordWindow() != nullptr && opened->recordWindow()->isVisible());
  QCOMPARE(opened->recordWindow()->row(), std::size_t{around.front().record});
  QVERIFY(viewer.messages.messages.isEmpty());
}

void TimelineViewTest::unreadableFileIsReportedAndTheRestListed() {
  // The samples of side A with a debug file too large to load.
  QTemporaryDir folder;
  for (const QString& name : QDir(QStringLiteral(VESK_SAMPLES_DIR)).entryList({QStringLiteral("*_A.bin")}, QDir::Files)) {
    QVERIFY(QFile::copy(QDir(QStringLiteral(VESK_SAMPLES_DIR)).filePath(name), QDir(folder.path()).filePath(name)));
  }
  QFile large(QDir(folder.path()).filePath(QStringLiteral("debug_A.bin")));
  QVERIFY(large.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QVERIFY(large.resize(2 * 1024 * 1024));
  large.close();

  Viewer viewer(folder.path());
  QCOMPARE(viewer.messages.messages, QStringList{QStringLiteral("文件太大！")});
  QVERIFY(viewer.messages.details.value(0).startsWith(QStringLiteral("debug_A.bin: ")));
  const LoadedSide expected = vesk::timeline::LoadSide(QDir(folder.path()).filesystemAbsolutePath(), "A", vesk::timeline::kAllKinds, nullptr);
  QVERIFY(expected.timeline.rows(EventKind::Debug) == nullptr);
  ExpectSameRows(viewer.view->list()->rowModel()->rows(), RowsOf(expected.timeline));
  QVERIFY(viewer.view->list()->GetItemCount() > 0);

  // Side B has no file at all here: no message, an empty list that says why.
  viewer.view->sideCombo()->setCurrentIndex(1);
  viewer.view->queryButton()->click();
  QCOMPARE(viewer.messages.messages.size(), 1);
  QCOMPARE(viewer.view->list()->GetItemCount(), 0);
  QVERIFY(!viewer.view->noticeLabel()->text().isEmpty());
}

// The generator's planted station: its offline files cannot be loaded (too large on side A, a
// folder on side B), and its faults and price change are planted around deliveries. Each side
// lists the events `vesklog timeline` lists, in its order.
void TimelineViewTest::agreesWithTheCommandLineOnAPlantedStation() {
  QTemporaryDir folder;
  vesk::samplegen::WriteFiles(QDir(folder.path()).filesystemAbsolutePath(),
                              vesk::samplegen::GenerateStation({.plant = true}));
  Viewer viewer(folder.path());
  CTimelineDlg& view = *viewer.view;
  for (const int side : {0, 1}) {
    view.sideCombo()->setCurrentIndex(side);
    view.queryButton()->click();
    const LoadedSide expected =
        vesk::timeline::LoadSide(QDir(folder.path()).filesystemAbsolutePath(), side == 0 ? "A" : "B",
                                 vesk::timeline::kAllKinds, nullptr);
    QVERIFY(expected.firstFailure() != nullptr);
    QVERIFY(expected.timeline.events().size() > 100);
    std::vector<Event> events(expected.timeline.events().begin(), expected.timeline.events().end());
    events.insert(events.end(), expected.timeline.unplaced().begin(), expected.timeline.unplaced().end());
    ExpectSameEvents(view.listedEvents(), events);
    ExpectSameRows(view.list()->rowModel()->rows(), RowsOf(expected.timeline));
  }
  // Each side's offline file said why it could not be read, as its own view would.
  QCOMPARE(viewer.messages.messages, (QStringList{QStringLiteral("文件太大！"), QStringLiteral("文件太大！"),
                                                  QStringLiteral("打开文件失败！")}));
}

VESK_QTEST(TimelineViewTest)
#include "timeline_view_test.moc"
