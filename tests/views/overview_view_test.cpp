// "概览" on generated stations: the numbers it lists are those of the files' own views and of the
// checks, a missing file and a file that cannot be loaded say so, an identity that differs between
// the two files is marked, and opening a file's row shows that file in its view on its side.
#include <functional>

#include <QColor>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "list_ctrl_h.h"
#include "overview_dlg.h"
#include "planted_faults.h"
#include "record_view.h"
#include "record_window.h"
#include "row_table_model.h"
#include "station.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::RecordingPresenter;
using vesk::ui::COverviewDlg;
using vesk::ui::CVeskLogViewerDlg;
using FileColumn = COverviewDlg::FileColumn;
using IdentityColumn = COverviewDlg::IdentityColumn;

namespace {

// Drives the viewer from the outside: a Station generates files, writes them to a temporary
// folder, opens that folder in a main window and brings up the overview. The tests then read the
// overview's cells as text, finding rows through FileRow, and hold them against a second source
// such as file sizes on disk, the list of planted faults or the cells of another view of the same
// window. The interface language is shared by the whole application and decides the expected
// texts, so it has to be set before a Station is built.
constexpr std::size_t kRecords = 64;
// Count serves as the number of kinds, so it has to stay the last enumerator; the overview has
// this many rows for each side.
constexpr int kKinds = static_cast<int>(ViewKind::Count);

// Passes the length along, so the view needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The list holds side A's kinds in enumerator order, then side B's in the same order. The row is
// therefore the kind's value for A and kKinds plus that value for B; any side other than "A"
// counts as B.
int FileRow(std::string_view side, ViewKind kind) { return (side == "A" ? 0 : kKinds) + static_cast<int>(kind); }

// A generated station in a folder of its own, changed by `edit` before it is written, open in a
// main window with the overview shown.
class Station {
 public:
  // The order matters: `edit` runs after generation and before writing, so the files on disk
  // already carry its change when the folder is opened. The overview is reached last, by a click
  // on the window's own button, as a user would reach it.
  explicit Station(vesk::samplegen::StationOptions options,
                   const std::function<void(std::vector<vesk::samplegen::SampleFile>&)>& edit = {}) {
    auto files = vesk::samplegen::GenerateStation(options);
    if (edit) edit(files);
    vesk::samplegen::WriteFiles(dir_.path().toStdString(), files);
    dialog.show();
    // Ends the whole run, because a QVERIFY here would only return from the constructor and leave
    // the test working on a station that never opened.
    if (!dialog.OpenFolder(dir_.path())) qFatal("the station cannot be opened");
    dialog.button(1017)->click();
  }

  QString path(const QString& name) const { return dir_.filePath(name); }
  COverviewDlg& overview() const { return *dialog.overviewView(); }
  QString Cell(int row, FileColumn column) const {
    return overview().list()->GetItemText(row, static_cast<int>(column));
  }

  // Declared before the dialog, which is handed a reference to it on construction and is destroyed
  // first.
  RecordingPresenter messages;
  CVeskLogViewerDlg dialog{messages};

 private:
  QTemporaryDir dir_;
};

}  // namespace

class OverviewViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots, so a test that changes the language has to put
  // Chinese back itself.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void plantedStationNumbersAreTheFilesAndTheChecks();
  void totalsAreTheTotalizerViewsValues();
  void missingFileAndIdentityMismatchAreMarked();
  void openingAFileRowShowsItsView_data();
  void openingAFileRowShowsItsView();
  void inEnglish();
};

void OverviewViewTest::plantedStationNumbersAreTheFilesAndTheChecks() {
  Station station({.records = kRecords, .plant = true});
  COverviewDlg& view = station.overview();
  QVERIFY(view.isVisible());
  QCOMPARE(view.list()->GetItemCount(), 2 * kKinds);
  // The last row lies wholly inside the viewport, so both sides' files can be seen without
  // scrolling.
  QVERIFY(view.list()->viewport()->rect().contains(view.list()->visualRect(view.list()->model()->index(2 * kKinds - 1, 0))));

  QMap<QString, int> planted;
  // Counts faults under a key of side and kind, which the lookup below rebuilds from the
  // descriptor's cliName. The record count must be the one the station was generated with, or the
  // two would describe different files.
  for (const auto& fault : vesk::samplegen::PlantedFaults(kRecords)) ++planted[Text(fault.side) + Text(fault.kind)];

  for (const std::string_view side : {"A", "B"}) {
    for (const vesk::ViewDescriptor& kind : vesk::AllViews()) {
      const int row = FileRow(side, kind.kind);
      // The file name is the prefix without its first two characters, then the side and the
      // extension; for the debug view on side B that gives debug_B.bin.
      const QString name = Text(kind.prefix).mid(2) + Text(side) + QStringLiteral(".bin");
      QCOMPARE(station.Cell(row, FileColumn::Side), Text(side));
      QCOMPARE(station.Cell(row, FileColumn::Name), name);
      // Neither side's offline file loads, so the numbers below do not apply to it; its two rows
      // are checked after this loop.
      if (kind.kind == ViewKind::Offline) continue;
      const qint64 bytes = QFileInfo(station.path(name)).size();
      QCOMPARE(station.Cell(row, FileColumn::Size), QString::number(bytes));
      // Rounds up, so a last record that is cut off still counts. With 130-byte records, a file of
      // 562 bytes gives (562 + 129) / 130 = 5. A kind without a row per record counts as one
      // record whatever its size.
      const qint64 records = kind.rowPerRecord() ? (bytes + qint64(kind.recordSize()) - 1) / qint64(kind.recordSize()) : 1;
      QCOMPARE(station.Cell(row, FileColumn::Records), QString::number(records));
      // A kind with no planted fault is absent from the map and yields 0, so a file that was read
      // must show "0" here, not an empty cell.
      QCOMPARE(station.Cell(row, FileColumn::Findings), QString::number(planted.value(Text(side) + Text(kind.cliName))));
      QCOMPARE(station.Cell(row, FileColumn::State), QStringLiteral("已读取"));
    }
    // Too large on side A, a folder of the file's name on side B: no numbers, the reason, and a
    // row that stands out.
    const int offline = FileRow(side, ViewKind::Offline);
    QVERIFY(station.Cell(offline, FileColumn::Records).isEmpty());
    QVERIFY(station.Cell(offline, FileColumn::State).startsWith(side == "A" ? QStringLiteral("文件太大！") : QStringLiteral("打开文件失败！")));
    QCOMPARE(view.list()->model()->index(offline, 0).data(vesk::ui::RowTableModel::ItemDataRole).toUInt(),
             COverviewDlg::kNotLoadedRow);
    // Empty and not "0": a file that was not loaded has no result, which differs from one that was
    // read without findings.
    QCOMPARE(station.Cell(offline, FileColumn::Findings), QString());
  }
  // The history's first date is that of its first record as the transaction view shows it.
  station.dialog.ShowRowOf(ViewKind::Transactions, QStringLiteral("B"), std::nullopt);
  const auto& trans = *station.dialog.view(ViewKind::Transactions)->list();
  // Looks the column up by its heading, so the test does not depend on the column order; -1 means
  // not found and is ruled out before the index is used.
  const int endColumn = [&] {
    for (int column = 0; column < trans.model()->columnCount(); ++column) {
      if (trans.model()->headerData(column, Qt::Horizontal).toString() == QStringLiteral("END_DATETIME")) return column;
    }
    return -1;
  }();
  QVERIFY(endColumn >= 0);
  QCOMPARE(station.Cell(FileRow("B", ViewKind::Transactions), FileColumn::First), trans.GetItemText(0, endColumn));
  QCOMPARE(station.Cell(FileRow("B", ViewKind::Transactions), FileColumn::Last),
           trans.GetItemText(trans.GetItemCount() - 1, endColumn));

  // The notice gives one figure for both sides and all kinds, hence the size of the whole list,
  // where the cells above split it up.
  QVERIFY(view.noticeLabel()->text().contains(
      QStringLiteral("数据检查发现 %1 项问题。").arg(vesk::samplegen::PlantedFaults(kRecords).size())));
  // News, not a warning: not in the views' red, in the window's own text colour.
  QCOMPARE(view.noticeLabel()->palette().color(QPalette::WindowText), view.palette().color(QPalette::WindowText));
}

// The overview puts the sides next to each other, with the label in column 0, A in 1 and B in 2,
// while the totalizer view shows one side at a time. The view is therefore switched to each side
// before its cells are compared row by row.
void OverviewViewTest::totalsAreTheTotalizerViewsValues() {
  Station station({.records = kRecords});
  const auto& totals = *station.overview().totalsList();
  QCOMPARE(totals.GetItemCount(), static_cast<int>(vesk::Describe(ViewKind::Totalizer).fields().size()));
  for (const QString& side : {QStringLiteral("A"), QStringLiteral("B")}) {
    station.dialog.ShowRowOf(ViewKind::Totalizer, side, std::nullopt);
    const auto& shown = *station.dialog.view(ViewKind::Totalizer)->list();
    QCOMPARE(shown.GetItemCount(), totals.GetItemCount());
    // The value is the last column of the totalizer view and its label the one before, whatever
    // columns precede them.
    const int value = shown.model()->columnCount() - 1;
    for (int row = 0; row < totals.GetItemCount(); ++row) {
      QCOMPARE(totals.GetItemText(row, 0), shown.GetItemText(row, value - 1));
      QCOMPARE(totals.GetItemText(row, side == QStringLiteral("A") ? 1 : 2), shown.GetItemText(row, value));
    }
  }
}

void OverviewViewTest::missingFileAndIdentityMismatchAreMarked() {
  Station station({.records = 40}, [](std::vector<vesk::samplegen::SampleFile>& files) {
    // Only side B's file goes, so side A's row for the same kind must still read as loaded.
    std::erase_if(files, [](const auto& file) { return file.name == "debug_B.bin"; });
    for (auto& file : files) {
      // Another software checksum in side B's identification file only.
      if (file.name == "calcu_info_B.bin") std::copy_n("9999", 4, file.bytes.begin() + 27);
    }
  });
  COverviewDlg& view = station.overview();
  const int missing = FileRow("B", ViewKind::Debug);
  QCOMPARE(station.Cell(missing, FileColumn::State), QStringLiteral("缺失"));
  // No size at all, rather than 0, which would look like an empty file.
  QCOMPARE(station.Cell(missing, FileColumn::Size), QString());
  QCOMPARE(view.list()->model()->index(missing, 0).data(vesk::ui::RowTableModel::ItemDataRole).toUInt(),
           COverviewDlg::kMissingRow);
  QCOMPARE(station.Cell(FileRow("A", ViewKind::Debug), FileColumn::State), QStringLiteral("已读取"));

  const auto& identity = *view.identityList();
  int marked = 0;
  for (int row = 0; row < identity.GetItemCount(); ++row) {
    const QString mark = identity.GetItemText(row, static_cast<int>(IdentityColumn::Mismatch));
    const QVariant background = identity.model()->index(row, 0).data(vesk::ui::RowTableModel::ItemDataRole);
    const bool checksumOfB = identity.GetItemText(row, static_cast<int>(IdentityColumn::Side)) == QStringLiteral("B") &&
                             identity.GetItemText(row, static_cast<int>(IdentityColumn::Field)) == QStringLiteral("CFG_SW_CHECKSUM");
    // Checked on every row, so a missing mark fails as much as a surplus one. An unmarked row's
    // item data must convert to 0, which an unset value does too.
    QCOMPARE(mark, checksumOfB ? QStringLiteral("不一致") : QString());
    QCOMPARE(background.toUInt(), checksumOfB ? COverviewDlg::kMismatchRow : 0u);
    if (checksumOfB) {
      QCOMPARE(identity.GetItemText(row, static_cast<int>(IdentityColumn::Info)), QStringLiteral("9999"));
      QVERIFY(identity.GetItemText(row, static_cast<int>(IdentityColumn::Config)) != QStringLiteral("9999"));
    }
    marked += checksumOfB;
  }
  // The loop alone would also pass if side B's checksum row were not listed; the count proves that
  // it is there exactly once.
  QCOMPARE(marked, 1);
  QVERIFY(view.noticeLabel()->text().contains(QStringLiteral("加油点 B 的配置数据与计量板信息不一致。")));
  QVERIFY(!view.noticeLabel()->text().contains(QStringLiteral("加油点 A")));
}

void OverviewViewTest::openingAFileRowShowsItsView_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("side");
  QTest::addColumn<int>("kind");
  // The kind travels as an int, a type Qt's test data handles without registration, and is cast
  // back to ViewKind in the test.
  QTest::newRow("click") << "click" << "B" << int(ViewKind::Faults);
  QTest::newRow("double-click") << "double-click" << "A" << int(ViewKind::Config);
  QTest::newRow("Enter") << "Enter" << "B" << int(ViewKind::Debug);
  // The hidden button's view, reached only this way and through the button the user cannot see.
  QTest::newRow("identification file") << "click" << "B" << int(ViewKind::CalculatorInfo);
}

void OverviewViewTest::openingAFileRowShowsItsView() {
  QFETCH(QString, how);
  QFETCH(QString, side);
  QFETCH(int, kind);
  Station station({.records = 40});
  auto& list = *station.overview().list();
  const QModelIndex index = list.model()->index(FileRow(side.toStdString(), ViewKind(kind)), 0);
  const QPoint at = list.visualRect(index).center();
  if (how == QStringLiteral("click")) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  } else if (how == QStringLiteral("double-click")) {
    // A user's double-click begins with an ordinary click, so one is sent to the same point first.
    // The first data row shows that such a click is enough to open the view.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  } else {
    list.setFocus();
    // The key carries no position, so the row has to be made current before Return is sent.
    list.setCurrentIndex(index);
    QTest::keyClick(&list, Qt::Key_Return);
  }
  // Polls until the view appears, and tests for null first because the view may not exist yet; the
  // reference below is taken only once it does.
  QTRY_VERIFY(station.dialog.view(ViewKind(kind)) != nullptr && station.dialog.view(ViewKind(kind))->isVisible());
  vesk::ui::RecordView& shown = *station.dialog.view(ViewKind(kind));
  QVERIFY(!station.overview().isVisible());
  QCOMPARE(Text(shown.side()), side);
  QVERIFY(shown.list()->GetItemCount() > 0);
  // The second click of a double-click opens nothing more in the view it led to.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // Either state will do: a record window never created, or one that is hidden. The wait before it
  // lets a window that opens late still be caught.
  QVERIFY(shown.recordWindow() == nullptr || !shown.recordWindow()->isVisible());
  QVERIFY(station.messages.messages.isEmpty());
}

void OverviewViewTest::inEnglish() {
  // Set before the station is built, so that the window's texts are made in English from the
  // start.
  vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::English);
  Station station({.records = 40}, [](std::vector<vesk::samplegen::SampleFile>& files) {
    std::erase_if(files, [](const auto& file) { return file.name == "err_record_A.bin"; });
  });
  const auto& list = *station.overview().list();
  QCOMPARE(list.model()->headerData(static_cast<int>(FileColumn::State), Qt::Horizontal).toString(), QStringLiteral("State"));
  QCOMPARE(station.Cell(FileRow("A", ViewKind::Faults), FileColumn::State), QStringLiteral("Missing"));
  QCOMPARE(station.Cell(FileRow("A", ViewKind::Faults), FileColumn::Kind), QStringLiteral("Faults"));
  QCOMPARE(station.overview().headingLabel()->text(), QStringLiteral("Overview"));
  vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese);
}

VESK_QTEST(OverviewViewTest)
#include "overview_view_test.moc"
