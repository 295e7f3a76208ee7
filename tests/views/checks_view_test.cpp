// "数据检查" on a station with planted faults: the view lists the side's findings, keeps them while
// hidden and forgets them with the folder, and opening a finding lands on its record in the view
// of its file.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>

#include "check_dlg.h"
#include "colorref.h"
#include "finding_columns.h"
#include "list_ctrl_h.h"
#include "planted_faults.h"
#include "record_view.h"
#include "record_window.h"
#include "record_window_models.h"
#include "row_export.h"
#include "sides.h"
#include "station.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::checks::Check;
using vesk::checks::Finding;
using vesk::test::RecordingPresenter;
using vesk::ui::CCheckDlg;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::RecordView;

namespace {

// Enough deliveries that the planted records lie below the first screen of the list.
constexpr std::size_t kRecords = 400;

// The length comes from the view itself, so the bytes need no terminating null; they are decoded
// as UTF-8, which the Chinese texts need.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A planted station in a folder of its own, open in a main window with the checks view queried
// on a side.
class PlantedStation {
 public:
  // The files must be on disk before OpenFolder runs. The dialog is shown first, so later clicks,
  // focus and visibility checks act on a window that is really up.
  PlantedStation() {
    vesk::samplegen::WriteFiles(dir_.path().toStdString(),
                                vesk::samplegen::GenerateStation({.records = kRecords, .plant = true}));
    dialog.show();
    // qFatal ends the whole run. A failed QVERIFY would only return from this constructor, and the
    // test would go on with a station that has no folder open.
    if (!dialog.OpenFolder(dir_.path())) qFatal("the planted station cannot be opened");
  }

  QString path() const { return dir_.path(); }

  // Goes the way a user does: the button brings up the view, the side is chosen, and only then is
  // the query clicked, so the rows belong to that side. Index 0 is side A, 1 is side B, and
  // CCheckDlg::kBothSides lists both. checksView() is dereferenced without a check, which relies
  // on the click before it having made the view. Use the returned reference only while the station
  // lives.
  CCheckDlg& QueryChecks(int sideIndex) {
    dialog.button(1014)->click();
    CCheckDlg& view = *dialog.checksView();
    view.sideCombo()->setCurrentIndex(sideIndex);
    view.queryButton()->click();
    return view;
  }

  // The row of the side's first finding of the rule.
  static int RowOf(const CCheckDlg& view, Check check) {
    // Findings and list rows share their order, so an index found here can be clicked in the list
    // as it is.
    const auto& findings = view.findings();
    for (std::size_t row = 0; row < findings.size(); ++row) {
      if (findings[row].check == check) return static_cast<int>(row);
    }
    // -1 means no such finding. Callers check for it before casting the row to std::size_t, where
    // -1 would turn into a huge index.
    return -1;
  }

  // Declared before dialog because dialog takes a reference to it: members are constructed in this
  // order and destroyed in reverse, so the presenter outlives the window that reports to it.
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog{messages};

 private:
  QTemporaryDir dir_;
};

// The row is scrolled into view first, since the rectangle of a row off screen lies outside the
// viewport and the click would miss it. Events go to the viewport, the widget that receives an
// item view's mouse input. A plain click comes before the double-click, as it does with a real
// mouse.
void DoubleClickRow(vesk::ui::CListCtrlH& list, int row) {
  const QModelIndex index = list.model()->index(row, 0);
  list.scrollTo(index);
  const QPoint at = list.visualRect(index).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// The finding's view is shown on its side with exactly the finding's row selected, current and in
// sight.
void ExpectLandedOn(CVeskLogViewerDlg& dialog, const Finding& finding) {
  // The finding must have both a record and an offset, as they are dereferenced below; a finding
  // about a whole file has no record and cannot be passed. A check that fails here returns from
  // this helper only, so the caller continues with the test already marked as failed.
  RecordView* view = dialog.view(finding.kind);
  QVERIFY(view != nullptr);
  QVERIFY(view->isVisible());
  QVERIFY(!dialog.checksView()->isVisible());
  QCOMPARE(view->side(), finding.side);
  const auto& list = *view->list();
  // The record number is used directly as the row, which holds only while the list shows its file
  // unfiltered. In the totalizer view the number is the row of the field.
  const int row = static_cast<int>(*finding.record);
  QCOMPARE(list.currentIndex().row(), row);
  // The whole selection is compared, so a row left selected from before fails the test as surely
  // as a missing one.
  QCOMPARE(list.SelectedRows(), std::vector<std::size_t>{*finding.record});
  // The cell has to lie entirely inside the viewport; one cut by an edge does not count as in
  // sight.
  QVERIFY(list.viewport()->rect().contains(list.visualRect(list.currentIndex())));
  // The byte offset in the source file is compared too, so a row with the right number but taken
  // from another place in the file is caught.
  QCOMPARE(list.rowModel()->rows().sourceOffset(*finding.record), *finding.offset);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The tests build their own station or dialog, so none depends on what
// another left behind.
class ChecksViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests, because headings, notices and messages are compared with Chinese
  // literals.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void buttonAndFrame();
  void listsThePlantedFindingsOfTheSide_data();
  void listsThePlantedFindingsOfTheSide();
  void transFindingLandsOnItsRecordWhateverTheDateFilter();
  void totalFindingLandsOnTheFieldsRow();
  void fileFindingOpensTheViewWithItsLoadingMessage();
  void keepsItsRowsWhileHiddenAndForgetsThemWithTheFolder();
  void noFindingIsSaid_data();
  void noFindingIsSaid();
  void columnsFitTheNumbersOfAMaxSizeStation();
  void bothSidesListEveryFindingWithItsSideAndItsWords();
  void aFindingLandsOnItsFieldsCellAndEnterOpensTheRecordOnThatField();
  void rowsWithFindingsAreMarkedAndNamedInTheirTooltip();
  void exportsTheFindingsListed();
};

// No folder is opened here: the view must come up with its full frame even when there is nothing
// to check.
void ChecksViewTest::buttonAndFrame() {
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  dialog.button(1014)->click();
  CCheckDlg* view = dialog.checksView();
  QVERIFY(view != nullptr && view->isVisible());
  QCOMPARE(view->headingLabel()->text(), QStringLiteral("数据检查"));
  QCOMPARE(view->geometry(), dialog.viewArea());
  // The height is 634 - 161 = 473, so the list starts at y = 155 and ends at 628, 6 pixels short
  // of 634.
  QCOMPARE(view->list()->geometry(), QRect(0, 155, 887, 634 - 161));
  // Null pointers show that this view has no date range to filter by, unlike the transactions
  // view.
  QVERIFY(view->startPicker() == nullptr && view->filterButton() == nullptr);
  QCOMPARE(view->list()->model()->columnCount(), 9);
  QCOMPARE(view->list()->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("found"));
  QCOMPARE(view->list()->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("what"));
  // Side A, side B and both sides.
  QCOMPARE(view->sideCombo()->count(), 3);

  // It takes turns with the log views in the view area.
  dialog.button(1001)->click();
  QVERIFY(!view->isVisible());
  dialog.button(1014)->click();
  QVERIFY(view->isVisible());
  QVERIFY(!dialog.view(ViewKind::Transactions)->isVisible());
  // The same object comes back. Were it made anew at each click, the rows and the chosen side
  // would be lost.
  QCOMPARE(dialog.checksView(), view);
  QVERIFY(messages.messages.isEmpty());  // opening it reads nothing
}

// The number serves both as the index in the side box and as the index in vesk::kSides, so the two
// must keep the same order.
void ChecksViewTest::listsThePlantedFindingsOfTheSide_data() {
  QTest::addColumn<int>("sideIndex");
  QTest::newRow("A") << 0;
  QTest::newRow("B") << 1;
}

void ChecksViewTest::listsThePlantedFindingsOfTheSide() {
  QFETCH(int, sideIndex);
  PlantedStation station;
  const CCheckDlg& view = station.QueryChecks(sideIndex);
  const std::string_view side = vesk::kSides[static_cast<std::size_t>(sideIndex)];

  // Both sides of the comparison become one line of text per finding, so a single QCOMPARE checks
  // the values, the number of findings and their order.
  QStringList listed;
  const auto& list = *view.list();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const auto cell = [&](vesk::checks::FindingColumn column) { return list.GetItemText(row, static_cast<int>(column)); };
    using enum vesk::checks::FindingColumn;
    // Inside this loop Check names the column, hiding the rule type Check that the file imports at
    // the top.
    listed << QStringList{cell(Side), cell(Kind), cell(Record), cell(Check), cell(Field)}
                  .join(QLatin1Char(' '));
  }
  QStringList planted;
  for (const auto& fault : vesk::samplegen::PlantedFaults(kRecords)) {
    if (fault.side != side) continue;
    // A negative record marks a fault that belongs to no single record. It becomes empty text, as
    // the list shows it, so the joined line has two spaces in a row between kind and check.
    planted << QStringList{Text(fault.side), Text(fault.kind),
                           fault.record < 0 ? QString() : QString::number(fault.record), Text(fault.check),
                           Text(fault.field)}
                   .join(QLatin1Char(' '));
  }
  QCOMPARE(listed, planted);
  // The notice is for a query without findings; with rows listed it stays empty.
  QVERIFY(view.noticeLabel()->text().isEmpty());
  QVERIFY(station.messages.messages.isEmpty());
}

void ChecksViewTest::transFindingLandsOnItsRecordWhateverTheDateFilter() {
  PlantedStation station;
  // The transactions were last filtered to a day that holds none of them.
  station.dialog.button(1001)->click();
  RecordView* trans = station.dialog.view(ViewKind::Transactions);
  trans->startPicker()->setDateTime(QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
  trans->endPicker()->setDateTime(QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
  trans->filterButton()->click();
  // Proves that the filter took effect. Without an empty list here, landing on the record later
  // would say nothing about the filter being overcome.
  QCOMPARE(trans->list()->GetItemCount(), 0);

  CCheckDlg& view = station.QueryChecks(1);
  const int row = PlantedStation::RowOf(view, Check::Totalizer);
  QVERIFY(row >= 0);
  // A copy, so the expected values do not depend on what the view holds once the finding has been
  // opened.
  const Finding finding = view.findings()[static_cast<std::size_t>(row)];
  QCOMPARE(finding.kind, ViewKind::Transactions);
  DoubleClickRow(*view.list(), row);

  ExpectLandedOn(station.dialog, finding);
  // Every record is listed: the record's row is its index.
  QCOMPARE(trans->list()->GetItemCount(), static_cast<int>(kRecords));
  // The landing leaves no filter request behind, although the filter button was the last thing
  // used in this view.
  QCOMPARE(trans->filterRequest(), 0);
  QVERIFY(station.messages.messages.isEmpty());
}

void ChecksViewTest::totalFindingLandsOnTheFieldsRow() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(0);
  const int row = PlantedStation::RowOf(view, Check::TotalsFile);
  QVERIFY(row >= 0);
  const Finding finding = view.findings()[static_cast<std::size_t>(row)];
  QCOMPARE(finding.kind, ViewKind::Totalizer);

  // Enter on the current finding opens it as a double-click does.
  view.list()->setFocus();
  // Only the current index is set, without a mouse click, so the key alone has to open the
  // finding.
  view.list()->setCurrentIndex(view.list()->model()->index(row, 0));
  QTest::keyClick(view.list(), Qt::Key_Return);

  ExpectLandedOn(station.dialog, finding);
  const auto& list = *station.dialog.view(ViewKind::Totalizer)->list();
  // Column 0 holds the field name, which confirms that the finding's record number counts fields
  // in this view.
  QCOMPARE(list.GetItemText(static_cast<int>(*finding.record), 0), Text(finding.field));
}

void ChecksViewTest::fileFindingOpensTheViewWithItsLoadingMessage() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(0);
  const int row = PlantedStation::RowOf(view, Check::File);
  // The finding about a whole file comes first on its side. This also guards the access to
  // findings()[0] below.
  QCOMPARE(row, 0);
  QVERIFY(!view.findings()[0].record);
  DoubleClickRow(*view.list(), row);

  // ExpectLandedOn cannot be used, as there is no record to land on; the view merely has to be
  // shown, with an empty list.
  RecordView* offline = station.dialog.view(ViewKind::Offline);
  QVERIFY(offline != nullptr && offline->isVisible());
  QCOMPARE(offline->list()->GetItemCount(), 0);
  // The presenter has been collecting since the station was built, so exactly one message also
  // means that neither opening the folder nor running the checks raised any.
  QCOMPARE(station.messages.messages, QStringList{QStringLiteral("文件太大！")});
}

void ChecksViewTest::keepsItsRowsWhileHiddenAndForgetsThemWithTheFolder() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(1);
  // Must be above zero, or the comparison after hiding the view would hold for an empty list as
  // well.
  const int findings = view.list()->GetItemCount();
  QVERIFY(findings > 0);

  station.dialog.button(1004)->click();
  QVERIFY(!view.isVisible());
  station.dialog.button(1014)->click();
  QVERIFY(view.isVisible());
  QCOMPARE(view.list()->GetItemCount(), findings);
  QCOMPARE(view.sideCombo()->currentIndex(), 1);

  // Another folder (here the same again): the rows go, the side stays, nothing is read.
  QVERIFY(station.dialog.OpenFolder(station.path()));
  // The path is unchanged, so it is the act of opening a folder that clears the rows, not a
  // difference in the path.
  QCOMPARE(view.list()->GetItemCount(), 0);
  QVERIFY(view.findings().empty());
  QCOMPARE(view.sideCombo()->currentIndex(), 1);
  // Opening a row that is gone does nothing.
  view.OpenFinding(0);
  // Still visible: row 0 is out of range now, and no other view has taken its place.
  QVERIFY(view.isVisible());
}

void ChecksViewTest::noFindingIsSaid_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("notice");
  QTest::newRow("samples") << QStringLiteral(VESK_SAMPLES_DIR) << QStringLiteral("没有发现问题。");
  // An empty folder name tells the test to use a new temporary directory with nothing in it.
  QTest::newRow("no delivery file") << QString() << QStringLiteral("此加油点没有交易文件可检查。");
}

void ChecksViewTest::noFindingIsSaid() {
  QFETCH(QString, folder);
  QFETCH(QString, notice);
  QTemporaryDir empty;
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  // Opening succeeds even for a folder without log files; that case is reported through a message,
  // not through the return value.
  QVERIFY(dialog.OpenFolder(folder.isEmpty() ? empty.path() : folder));
  // A folder without any log file says so when it is opened; the checks add nothing to it.
  QCOMPARE(messages.messages.size(), folder.isEmpty() ? 1 : 0);
  // Cleared so that the check at the end counts only what the queries themselves report.
  messages.messages.clear();
  dialog.button(1014)->click();
  for (const int side : {0, 1}) {
    dialog.checksView()->sideCombo()->setCurrentIndex(side);
    dialog.checksView()->queryButton()->click();
    QCOMPARE(dialog.checksView()->list()->GetItemCount(), 0);
    QCOMPARE(dialog.checksView()->noticeLabel()->text(), notice);
  }
  QVERIFY(messages.messages.isEmpty());
}

void ChecksViewTest::columnsFitTheNumbersOfAMaxSizeStation() {
  // Every history file at the largest size accepted: the cut last record of trans_record_A.bin is
  // record 16,131 at offset 2,097,030, the widest numbers a file can give.
  QTemporaryDir dir;
  // The two numbers above agree with records of 130 bytes counted from 0: 16,131 × 130 =
  // 2,097,030.
  vesk::samplegen::WriteFiles(dir.path().toStdString(), vesk::samplegen::GenerateStation({.maxSize = true}));
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog(messages);
  dialog.show();
  // Column positions and cell rectangles are measured below, so the window has to be really on
  // screen first.
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(dialog.OpenFolder(dir.path()));
  dialog.button(1014)->click();
  CCheckDlg& view = *dialog.checksView();
  view.queryButton()->click();
  vesk::ui::CListCtrlH& list = *view.list();
  QVERIFY(list.GetItemCount() > 0);
  QStringList records;
  for (int row = 0; row < list.GetItemCount(); ++row) records << list.GetItemText(row, static_cast<int>(vesk::checks::FindingColumn::Record));
  // Makes sure the widest record number is among the rows; without it the width checks below would
  // pass on easier numbers.
  QVERIFY2(records.contains(QStringLiteral("16131")), qPrintable(records.join(QLatin1Char(' '))));

  // The columns start inside the list, each after the one before, the last one too.
  const auto* header = list.header();
  // Column 8 is the last one. It has to start more than 20 pixels before the right edge, so part
  // of it shows without scrolling.
  QVERIFY(header->sectionPosition(8) + 20 < list.viewport()->width());
  // No cell of any row is cut short: resting on one shows nothing more than it shows.
  for (int row = 0; row < list.GetItemCount(); ++row) {
    for (int column = 0; column < 9; ++column) {
      const QModelIndex cell = list.model()->index(row, column);
      // ToolTipAt takes a position in the viewport, so the cell must be scrolled there before its
      // rectangle is of use.
      list.scrollTo(cell);
      const QString tip = list.ToolTipAt(list.visualRect(cell).center());
      QVERIFY2(tip.isEmpty(), qPrintable(QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(tip)));
    }
  }
  QVERIFY(messages.messages.isEmpty());
}

void ChecksViewTest::bothSidesListEveryFindingWithItsSideAndItsWords() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(CCheckDlg::kBothSides);
  // The constant is an index in the side box, so the entry at that place must be the one for both
  // sides.
  QCOMPARE(view.sideCombo()->itemText(CCheckDlg::kBothSides), QStringLiteral("全部"));
  const auto planted = vesk::samplegen::PlantedFaults(kRecords);
  const auto& list = *view.list();
  QCOMPARE(list.GetItemCount(), static_cast<int>(planted.size()));
  QStringList sides, sequenceWords;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    using enum vesk::checks::FindingColumn;
    sides << list.GetItemText(row, static_cast<int>(Side));
    // The check keeps its machine name; the words beside it are the viewer's language.
    if (list.GetItemText(row, static_cast<int>(Check)) == QStringLiteral("sequence")) {
      sequenceWords << list.GetItemText(row, static_cast<int>(What));
    }
  }
  QStringList plantedSides;
  for (const auto& fault : planted) plantedSides << Text(fault.side);
  QCOMPARE(sides, plantedSides);
  const QStringList breaks{QStringLiteral("流水号跳号"), QStringLiteral("流水号重复"), QStringLiteral("流水号倒退")};
  // Side A's three breaks come first, then the same three in the same order for side B, which
  // makes six entries.
  QCOMPARE(sequenceWords, breaks + breaks);

  // A finding on side B opens side B's file.
  const int row = static_cast<int>(planted.size()) - 1;
  const Finding finding = view.findings()[static_cast<std::size_t>(row)];
  QCOMPARE(finding.side, std::string_view("B"));
  DoubleClickRow(*view.list(), row);
  ExpectLandedOn(station.dialog, finding);
}

void ChecksViewTest::aFindingLandsOnItsFieldsCellAndEnterOpensTheRecordOnThatField() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(0);
  const int row = PlantedStation::RowOf(view, Check::Totalizer);
  QVERIFY(row >= 0);
  const Finding finding = view.findings()[static_cast<std::size_t>(row)];
  DoubleClickRow(*view.list(), row);
  ExpectLandedOn(station.dialog, finding);

  // TOT_VOLUME lies far right of a transaction's first columns: its cell is current and in sight.
  RecordView& trans = *station.dialog.view(ViewKind::Transactions);
  vesk::ui::CListCtrlH& list = *trans.list();
  const auto fields = trans.descriptor().fields();
  // When no field has the name, find_if gives the end and this equals fields.size(), which the
  // check below rejects before the number is used as a column.
  const auto field = static_cast<std::size_t>(
      std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == finding.field; }) - fields.begin());
  // Above 10, so the cell is not among the first columns and the list has to bring it into sight
  // sideways as well.
  QVERIFY(field > 10 && field < fields.size());
  QCOMPARE(list.currentIndex().column(), static_cast<int>(field));
  QVERIFY(list.viewport()->rect().contains(list.visualRect(list.currentIndex())));

  // Enter in the log view opens the record window for the current cell, so the field it selects
  // comes from the column the landing chose.
  QTest::keyClick(&list, Qt::Key_Return);
  vesk::ui::RecordWindow* window = trans.recordWindow();
  QVERIFY(window != nullptr && window->isVisible());
  QCOMPARE(window->row(), static_cast<std::size_t>(*finding.record));
  QCOMPARE(window->selectedField(), field);
  // The field list says what the checks found about the field, and only there.
  const auto* model = window->fieldsView()->model();
  const int findings = vesk::ui::RecordFieldsModel::Findings;
  const QString said = model->data(model->index(static_cast<int>(field), findings)).toString();
  QVERIFY2(said.startsWith(QStringLiteral("总累与交易不符 TOT_VOLUME：应为 ")), qPrintable(said));
  QVERIFY2(said.contains(Text(finding.found)), qPrintable(said));
  for (int other = 0; other < model->rowCount(); ++other) {
    if (other != static_cast<int>(field)) QVERIFY(model->data(model->index(other, findings)).toString().isEmpty());
  }
}

void ChecksViewTest::rowsWithFindingsAreMarkedAndNamedInTheirTooltip() {
  PlantedStation station;
  station.dialog.button(1001)->click();
  RecordView& trans = *station.dialog.view(ViewKind::Transactions);
  // The checks view is never opened in this test: the marks must appear from querying the
  // transactions alone.
  trans.queryButton()->click();
  vesk::ui::CListCtrlH& list = *trans.list();
  QVERIFY(QTest::qWaitForWindowExposed(&station.dialog));

  // -1 stands for not found, so the check after the loop fails if the planted faults no longer
  // include one of the two kinds.
  int marked = -1, flaggedRecord = -1;
  for (const auto& fault : vesk::samplegen::PlantedFaults(kRecords)) {
    // The view is queried without choosing a side, and its list is expected to show side A.
    if (fault.side != "A" || fault.kind != "trans") continue;
    if (fault.check == "amount") marked = static_cast<int>(fault.record);
    if (fault.check == "flag") flaggedRecord = static_cast<int>(fault.record);
  }
  QVERIFY(marked >= 0 && flaggedRecord >= 0);
  // The neighbour above serves as the contrast, so the plan of faults must keep that record free
  // of findings.
  const int plain = marked - 1;
  const auto* model = list.rowModel();
  const QString tip = model->data(model->index(marked, 3), Qt::ToolTipRole).toString();
  QVERIFY2(tip.startsWith(QStringLiteral("数据检查：金额与升数、单价不符 TR_AMOUNT：应为 ")), qPrintable(tip));
  QVERIFY(model->data(model->index(plain, 3), Qt::ToolTipRole).toString().isEmpty());
  QVERIFY(model->RowFindings(plain).isEmpty());
  // The flagged record has both: its flags and its finding.
  const QString flaggedTip = model->data(model->index(flaggedRecord, 0), Qt::ToolTipRole).toString();
  QVERIFY2(flaggedTip.contains(QStringLiteral("标志：bad-digits:TR_AMOUNT")) &&
               flaggedTip.contains(QStringLiteral("数据检查：记录有标记 TR_AMOUNT")),
           qPrintable(flaggedTip));

  // Painted: the marked row has the mark at its left edge and its pale background, the row before
  // neither; neither is selected.
  list.clearSelection();
  list.scrollTo(model->index(marked, 0));
  // Lets the scrolling and repainting settle before the picture is taken.
  QCoreApplication::processEvents();
  // Viewport positions are used as pixel positions in this image, which match at a device pixel
  // ratio of 1.
  const QImage image = list.viewport()->grab().toImage();
  const QRect markedRect = list.visualRect(model->index(marked, 0));
  const QRect plainRect = list.visualRect(model->index(plain, 0));
  const auto color = [](vesk::ui::COLORREF value) { return vesk::ui::ToQColor(value).rgb(); };
  QCOMPARE(image.pixel(1, markedRect.center().y()), color(vesk::ui::CListCtrlH::kFindingMarkColor));
  QCOMPARE(image.pixel(1, plainRect.center().y()), color(vesk::ui::CListCtrlH::kWhite));
  // Five pixels past the last column there is no cell text, so the pixel shows the row's
  // background alone.
  const int beyond = list.header()->length() + 5;
  // When the columns fill the whole viewport there is no such pixel, and the background is not
  // tested.
  if (beyond < image.width()) {
    QCOMPARE(image.pixel(beyond, markedRect.center().y()), color(vesk::ui::CListCtrlH::kFindingRowColor));
    QCOMPARE(image.pixel(beyond, plainRect.center().y()), color(vesk::ui::CListCtrlH::kWhite));
  }
}

void ChecksViewTest::exportsTheFindingsListed() {
  PlantedStation station;
  CCheckDlg& view = station.QueryChecks(CCheckDlg::kBothSides);
  QVERIFY(view.exportAction()->isEnabled());
  QTemporaryDir out;
  // A file that cannot be opened reads as empty, so the content checks that follow fail for it.
  const auto read = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const std::size_t count = view.findings().size();

  const QString csv = out.filePath(QStringLiteral("findings.csv"));
  QVERIFY(view.ExportTo(csv, vesk::ui::kExportChoices[0].form));
  const QList<QByteArray> lines = read(csv).split('\n');
  // The UTF-8 byte order mark comes before the header. It stands in a literal of its own so that
  // its last hex escape ends there.
  QVERIFY(lines.first().startsWith("\xEF\xBB\xBF" "side,record,offset,kind,check,field,expected,found,what"));
  // Splitting at line ends leaves an empty piece after the last one: 3 findings would give the
  // header, 3 lines and that piece, 5 = 3 + 2.
  QCOMPARE(static_cast<std::size_t>(lines.size()), count + 2);  // the header, and nothing after the last line end
  QVERIFY(lines[3].contains(",sequence,TR_GEN_SEQUENCE_NUMBER,") && lines[3].contains("流水号跳号"));

  const QString jsonl = out.filePath(QStringLiteral("findings.jsonl"));
  QVERIFY(view.ExportTo(jsonl, vesk::ui::kExportChoices[2].form));
  // Trimming removes the last line end, so here the pieces are exactly the findings, one object
  // each.
  const QList<QByteArray> objects = read(jsonl).trimmed().split('\n');
  QCOMPARE(static_cast<std::size_t>(objects.size()), count);
  QVERIFY2(objects.last().startsWith("{\"side\":\"B\"") &&
               objects.last().contains("\"what\":\"总累文件不符\""),
           objects.last().constData());

  const QString xlsx = out.filePath(QStringLiteral("findings.xlsx"));
  QVERIFY(view.ExportTo(xlsx, vesk::ui::kExportChoices[3].form));
  // An .xlsx file is a ZIP archive, and those begin with the letters PK.
  QVERIFY(read(xlsx).startsWith("PK"));
  // A finished export must leave no partial file beside the saved one.
  for (const QString& path : {csv, jsonl, xlsx}) QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));

  // A folder in the way: a message, and nothing saved.
  QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.csv")));
  QVERIFY(!view.ExportTo(out.filePath(QStringLiteral("taken.csv")), vesk::ui::kExportChoices[0].form));
  // One message in all, so the three exports that succeeded reported nothing.
  QCOMPARE(station.messages.messages.size(), 1);
  // Nothing listed, nothing to save.
  QVERIFY(station.dialog.OpenFolder(station.path()));
  // Opening a folder empties the list, and the export action has to follow it.
  QVERIFY(!view.exportAction()->isEnabled());
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, as done below.
VESK_QTEST(ChecksViewTest)
#include "checks_view_test.moc"
