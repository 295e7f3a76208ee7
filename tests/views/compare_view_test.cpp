// "对比…" on a visit pair with planted differences: the view lists what `vesklog compare` lists for
// the same two dumps, findings first, in words, whichever of the two is open; it names the earlier
// and the later dump; and opening a difference lands on its record or field in the dump it comes
// from: in the view of its file for the folder open, in a record window naming the other folder.
#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "compare_dlg.h"
#include "difference_columns.h"
#include "list_ctrl_h.h"
#include "path_text.h"
#include "planted_visit.h"
#include "record_view.h"
#include "record_window.h"
#include "record_window_models.h"
#include "station.h"
#include "ui_language.h"
#include "vesk_log_viewer_dlg.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::compare::DifferenceColumn;
using vesk::test::RecordingPresenter;
using vesk::ui::CCompareDlg;
using vesk::ui::CVeskLogViewerDlg;
using vesk::ui::RecordView;

namespace {

constexpr std::size_t kRecords = 200;
constexpr std::size_t kVisit = 40;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The first visit of a station and a planted later one, each in a folder of its own, and a main
// window.
class VisitPair {
 public:
  VisitPair() {
    QDir(root_.path()).mkdir(QStringLiteral("first"));
    QDir(root_.path()).mkdir(QStringLiteral("later"));
    vesk::samplegen::WriteFiles(Folder(first()), vesk::samplegen::GenerateStation({.records = kRecords}));
    vesk::samplegen::WriteFiles(Folder(later()),
                                vesk::samplegen::GenerateStation({.records = kRecords, .plant = true, .visit = kVisit}));
    // "对比…" asks nothing of a test: cancelled unless a test answers.
    dialog.SetCompareFolderChooser([](QWidget*, const QString&) { return QString(); });
    dialog.show();
  }

  QString first() const { return root_.filePath(QStringLiteral("first")); }
  QString later() const { return root_.filePath(QStringLiteral("later")); }
  static std::filesystem::path Folder(const QString& path) { return QDir(path).filesystemAbsolutePath(); }

  // The comparison with `other` of the folder `open`, shown.
  CCompareDlg& Compare(const QString& open, const QString& other) {
    if (!dialog.OpenFolder(open)) qFatal("the visit cannot be opened");
    dialog.CompareWith(other);
    return *dialog.compareView();
  }

  RecordingPresenter messages;
  CVeskLogViewerDlg dialog{messages};

 private:
  QTemporaryDir root_;
};

// The command line's rows of the two dumps (before a person's order), as `vesklog compare` finds
// them for the same folders.
vesk::RowTable CommandLineRows(const CCompareDlg& view) {
  std::vector<vesk::compare::Dump> dumps;
  dumps.push_back(vesk::compare::LoadDump(view.folder()));
  dumps.push_back(vesk::compare::LoadDump(view.otherFolder()));
  return vesk::compare::DifferenceRows(vesk::compare::CompareDumps(std::move(dumps), {}));
}

QString Cell(const vesk::RowTable& rows, std::size_t row, DifferenceColumn column) {
  return Text(rows.cell(row, static_cast<std::size_t>(column)));
}

// The row of the first difference of the check; -1 when there is none.
int RowOf(const CCompareDlg& view, vesk::compare::DifferenceCheck check) {
  const auto& differences = view.comparison()->differences;
  for (std::size_t row = 0; row < differences.size(); ++row) {
    if (differences[row].check == check) return static_cast<int>(row);
  }
  return -1;
}

void DoubleClickRow(vesk::ui::CListCtrlH& list, int row) {
  const QModelIndex index = list.model()->index(row, 0);
  list.scrollTo(index);
  const QPoint at = list.visualRect(index).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void PressEnterOnRow(vesk::ui::CListCtrlH& list, int row) {
  list.setFocus();
  list.setCurrentIndex(list.model()->index(row, 0));
  QTest::keyClick(&list, Qt::Key_Return);
}

std::size_t FieldIndex(ViewKind kind, std::string_view name) {
  const auto fields = vesk::Describe(kind).fields();
  return static_cast<std::size_t>(
      std::find_if(fields.begin(), fields.end(), [&](const vesk::FieldDef& f) { return f.name == name; }) -
      fields.begin());
}

}  // namespace

class CompareViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void buttonAsksForTheFolderAndKeepsTheComparison();
  void listsWhatTheCommandLineListsFindingsFirst_data();
  void listsWhatTheCommandLineListsFindingsFirst();
  void openFolderDifferenceLandsInItsView();
  void otherDumpDifferenceOpensARecordWindowNamingItsFolder();
  void theOpenFolderItselfIsRefused();
};

void CompareViewTest::buttonAsksForTheFolderAndKeepsTheComparison() {
  VisitPair pair;
  QVERIFY(pair.dialog.OpenFolder(pair.first()));
  QString answer;
  QString askedFrom;
  pair.dialog.SetCompareFolderChooser([&](QWidget*, const QString& current) {
    askedFrom = current;
    return answer;
  });
  // Cancelled before any comparison: nothing is made or shown.
  pair.dialog.button(1016)->click();
  QVERIFY(pair.dialog.compareView() == nullptr);
  QCOMPARE(askedFrom, pair.dialog.folder());

  answer = pair.later();
  pair.dialog.button(1016)->click();
  CCompareDlg* view = pair.dialog.compareView();
  QVERIFY(view != nullptr && view->isVisible());
  QCOMPARE(view->templateId(), 138);
  QCOMPARE(view->headingLabel()->text(), QStringLiteral("对比"));
  QCOMPARE(view->geometry(), pair.dialog.viewArea());
  QVERIFY(view->sideCombo() == nullptr && view->startPicker() == nullptr);
  const int rows = view->list()->GetItemCount();
  QVERIFY(rows > 0);

  // It takes turns with the other views and keeps its rows; cancelling the question shows it again.
  pair.dialog.button(1001)->click();
  QVERIFY(!view->isVisible());
  answer.clear();
  pair.dialog.button(1016)->click();
  QVERIFY(view->isVisible());
  QCOMPARE(QDir(askedFrom), QDir(pair.later()));
  QCOMPARE(view->list()->GetItemCount(), rows);
  QVERIFY(!pair.dialog.view(ViewKind::Transactions)->isVisible());

  // Another folder open: the rows go, "查询" compares it with the same other dump.
  QVERIFY(pair.dialog.OpenFolder(pair.first()));
  QCOMPARE(view->list()->GetItemCount(), 0);
  QVERIFY(view->comparison() == nullptr);
  view->queryButton()->click();
  QCOMPARE(view->list()->GetItemCount(), rows);
  QVERIFY(pair.messages.messages.isEmpty());
}

void CompareViewTest::listsWhatTheCommandLineListsFindingsFirst_data() {
  QTest::addColumn<bool>("laterOpen");
  QTest::newRow("the first visit open") << false;
  QTest::newRow("the later visit open") << true;
}

void CompareViewTest::listsWhatTheCommandLineListsFindingsFirst() {
  QFETCH(bool, laterOpen);
  VisitPair pair;
  const CCompareDlg& view =
      laterOpen ? pair.Compare(pair.later(), pair.first()) : pair.Compare(pair.first(), pair.later());

  // The command line's lines, findings moved before the changes, each group in its order.
  const vesk::RowTable expected = CommandLineRows(view);
  std::vector<std::size_t> order(expected.rowCount());
  for (std::size_t row = 0; row < order.size(); ++row) order[row] = row;
  std::stable_partition(order.begin(), order.end(),
                        [&](std::size_t row) { return Cell(expected, row, DifferenceColumn::Check) != "change"; });

  const auto& list = *view.list();
  QCOMPARE(list.GetItemCount(), static_cast<int>(expected.rowCount()));
  QStringList findings;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const std::size_t line = order[static_cast<std::size_t>(row)];
    for (std::size_t column = 0; column < vesk::compare::kDifferenceColumns.size(); ++column) {
      const auto which = static_cast<DifferenceColumn>(column);
      QString want = Cell(expected, line, which);
      // Class and check in words; the rows themselves stay the command line's.
      if (which == DifferenceColumn::Check) {
        for (const auto& meaning : vesk::compare::kCheckMeanings) {
          if (Text(meaning.name) == want) want = Text(meaning.chinese);
        }
      }
      if (which == DifferenceColumn::Class && !want.isEmpty()) {
        for (const auto fieldClass : {vesk::compare::FieldClass::Price, vesk::compare::FieldClass::Identity,
                                      vesk::compare::FieldClass::Metrological, vesk::compare::FieldClass::Operational}) {
          if (Text(vesk::compare::ClassName(fieldClass)) == want) want = Text(vesk::compare::ClassInWords(fieldClass).chinese);
        }
      }
      QCOMPARE(list.GetItemText(row, static_cast<int>(column)), want);
      QCOMPARE(list.rowModel()->rows().cell(static_cast<std::size_t>(row), column), expected.cell(line, column));
    }
    if (Cell(expected, line, DifferenceColumn::Check) != "change") {
      findings << QStringList{Cell(expected, line, DifferenceColumn::Side), Cell(expected, line, DifferenceColumn::Kind),
                              Cell(expected, line, DifferenceColumn::Record),
                              Cell(expected, line, DifferenceColumn::Check), Cell(expected, line, DifferenceColumn::Field)}
                      .join(QLatin1Char(' '));
    }
  }
  // The first visit is the earlier, whichever is open: every row is "first -> later".
  const QString dumps = Text(vesk::PathText(VisitPair::Folder(pair.first()))) + QStringLiteral(" -> ") +
                        Text(vesk::PathText(VisitPair::Folder(pair.later())));
  QCOMPARE(list.GetItemText(0, static_cast<int>(DifferenceColumn::Dumps)), dumps);
  // Cut short so that the check stays near, it shows its whole text when the pointer rests on it.
  const QModelIndex dumpsCell = list.model()->index(0, static_cast<int>(DifferenceColumn::Dumps));
  QVERIFY(list.header()->sectionSize(dumpsCell.column()) <= 160);
  QCOMPARE(list.ToolTipAt(list.visualRect(dumpsCell).center()), dumps);

  // The findings are the planted ones, each once.
  QStringList planted;
  for (const auto& p : vesk::samplegen::PlantedVisitDifferences({.records = kRecords, .plant = true, .visit = kVisit})) {
    planted << QStringList{Text(p.side), Text(p.kind), p.record < 0 ? QString() : QString::number(p.record),
                           Text(p.check), Text(p.field)}
                   .join(QLatin1Char(' '));
  }
  findings.sort();
  planted.sort();
  QCOMPARE(findings, planted);

  // The notice names the earlier dump first and which of the two is the one open.
  const QString notice = view.noticeLabel()->text();
  const QString first = QDir::toNativeSeparators(Text(vesk::PathText(VisitPair::Folder(pair.first()))));
  const QString later = QDir::toNativeSeparators(Text(vesk::PathText(VisitPair::Folder(pair.later()))));
  QVERIFY2(notice.startsWith(QStringLiteral("较早：") + (laterOpen ? QStringLiteral("对比的目录 ") : QStringLiteral("打开的目录 ")) + first),
           qPrintable(notice));
  QVERIFY2(notice.contains(QStringLiteral("较晚：") + (laterOpen ? QStringLiteral("打开的目录 ") : QStringLiteral("对比的目录 ")) + later),
           qPrintable(notice));
  QVERIFY2(notice.contains(QStringLiteral("%1 项发现").arg(planted.size())), qPrintable(notice));
  QVERIFY(pair.messages.messages.isEmpty());
}

void CompareViewTest::openFolderDifferenceLandsInItsView() {
  VisitPair pair;
  CCompareDlg& view = pair.Compare(pair.later(), pair.first());

  // An altered delivery: a double-click selects its record in the deliveries' view.
  const int altered = RowOf(view, vesk::compare::DifferenceCheck::AlteredRecord);
  QVERIFY(altered >= 0);
  const auto difference = view.comparison()->differences[static_cast<std::size_t>(altered)];
  QCOMPARE(difference.kind, ViewKind::Transactions);
  DoubleClickRow(*view.list(), altered);
  RecordView* trans = pair.dialog.view(ViewKind::Transactions);
  QVERIFY(trans != nullptr && trans->isVisible());
  QVERIFY(!view.isVisible());
  QCOMPARE(trans->side(), difference.side);
  QCOMPARE(trans->list()->SelectedRows(), std::vector<std::size_t>{*difference.record});
  QCOMPARE(trans->list()->rowModel()->rows().sourceOffset(*difference.record), *difference.offset);

  // A metrological field: Enter selects the field's row in the configuration's view.
  pair.dialog.button(1016)->click();  // cancelled: the comparison is shown again
  QVERIFY(view.isVisible());
  const int metrological = RowOf(view, vesk::compare::DifferenceCheck::MetrologicalChange);
  QVERIFY(metrological >= 0);
  const auto field = view.comparison()->differences[static_cast<std::size_t>(metrological)];
  PressEnterOnRow(*view.list(), metrological);
  RecordView* config = pair.dialog.view(ViewKind::Config);
  QVERIFY(config != nullptr && config->isVisible());
  QCOMPARE(config->side(), field.side);
  const auto selected = config->list()->SelectedRows();
  QCOMPARE(selected.size(), std::size_t{1});
  const auto& rows = config->list()->rowModel()->rows();
  QCOMPARE(rows.cell(selected[0], rows.columnCount() - 2), std::string_view(field.field));
  QCOMPARE(Text(rows.cell(selected[0], rows.columnCount() - 1)), Text(field.later));
  QVERIFY(pair.messages.messages.isEmpty());
}

void CompareViewTest::otherDumpDifferenceOpensARecordWindowNamingItsFolder() {
  VisitPair pair;
  CCompareDlg& view = pair.Compare(pair.first(), pair.later());
  const QString later = QDir::toNativeSeparators(Text(vesk::PathText(VisitPair::Folder(pair.later()))));

  const int altered = RowOf(view, vesk::compare::DifferenceCheck::AlteredRecord);
  QVERIFY(altered >= 0);
  const auto difference = view.comparison()->differences[static_cast<std::size_t>(altered)];
  DoubleClickRow(*view.list(), altered);
  vesk::ui::RecordWindow* window = view.otherRecordWindow(ViewKind::Transactions);
  QVERIFY(window != nullptr && window->isVisible());
  QVERIFY2(window->windowTitle().contains(later), qPrintable(window->windowTitle()));
  QCOMPARE(window->row(), *difference.record);
  QCOMPARE(window->selectedField(), FieldIndex(ViewKind::Transactions, difference.field));
  // The field's value in the window is the later dump's.
  const QModelIndex value = window->fieldsView()->model()->index(static_cast<int>(window->selectedField()), vesk::ui::RecordFieldsModel::Value);
  QCOMPARE(value.data().toString(), Text(difference.later));
  // The folder open is not what it shows: no view of it was opened.
  QVERIFY(pair.dialog.view(ViewKind::Transactions) == nullptr);
  QVERIFY(view.isVisible());

  // Stepping goes through the other dump's file.
  window->nextButton()->click();
  QCOMPARE(window->row(), *difference.record + 1);

  // A field of a one-record file: the configuration's window on the field's row.
  const int metrological = RowOf(view, vesk::compare::DifferenceCheck::MetrologicalChange);
  const auto field = view.comparison()->differences[static_cast<std::size_t>(metrological)];
  PressEnterOnRow(*view.list(), metrological);
  vesk::ui::RecordWindow* config = view.otherRecordWindow(ViewKind::Config);
  QVERIFY(config != nullptr && config->isVisible());
  QVERIFY(config->windowTitle().contains(later));
  QCOMPARE(config->row(), FieldIndex(ViewKind::Config, field.field));

  // A new comparison lets go of the windows.
  view.queryButton()->click();
  QVERIFY(!window->isVisible() && !config->isVisible());
  QVERIFY(pair.messages.messages.isEmpty());
}

void CompareViewTest::theOpenFolderItselfIsRefused() {
  VisitPair pair;
  // Written another way, the same folder.
  CCompareDlg& view = pair.Compare(pair.first(), pair.first() + QStringLiteral("/../first"));
  QCOMPARE(view.list()->GetItemCount(), 0);
  QVERIFY(view.comparison() == nullptr);
  QVERIFY(view.noticeLabel()->text().startsWith(QStringLiteral("要对比的是打开的目录本身")));
  QVERIFY(pair.messages.messages.isEmpty());
}

VESK_QTEST(CompareViewTest)
#include "compare_view_test.moc"
