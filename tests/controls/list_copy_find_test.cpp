// Copying rows and finding a text in a list: the tab-separated text a spreadsheet pastes, the
// keys and the context menu that copy the selection, the find walk with its window, and the whole
// text of a cell cut short when the mouse rests on it.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "find_row_dialog.h"
#include "list_ctrl_h.h"
#include "row_search.h"
#include "tab_separated_rows.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"
#include "ui_language.h"

using vesk::RowTable;
using vesk::ui::CListCtrlH;
using vesk::ui::SearchDirection;

Q_DECLARE_METATYPE(vesk::ui::SearchDirection)

namespace {

RowTable Rows(const std::vector<std::vector<std::string>>& rows, std::size_t columns) {
  RowTable table(columns);
  std::size_t offset = 0;
  for (const auto& row : rows) {
    table.StartRow(offset++);
    for (const auto& cell : row) table.AddCell(cell);
  }
  return table;
}

// Three columns, "SEQ", "名称", "VALUE", and the given rows.
std::unique_ptr<CListCtrlH> ListOf(const std::vector<std::vector<std::string>>& rows) {
  auto list = std::make_unique<CListCtrlH>();
  list->InsertColumn(0, QStringLiteral("SEQ"), Qt::AlignLeft, 60);
  list->InsertColumn(1, QStringLiteral("名称"), Qt::AlignLeft, 120);
  list->InsertColumn(2, QStringLiteral("VALUE"), Qt::AlignRight, 80);
  list->SetRows(Rows(rows, 3));
  list->resize(400, 200);
  return list;
}

std::vector<std::vector<std::string>> NumberedRows(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < count; ++i) rows.push_back({std::to_string(i), "row " + std::to_string(i), "x"});
  return rows;
}

void Select(CListCtrlH& list, std::initializer_list<int> rows) {
  list.selectionModel()->clearSelection();
  for (int row : rows) {
    list.selectionModel()->select(list.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

// Twelve columns of 100 pixels in a list 400 wide, so most lie right of the first screen.
std::unique_ptr<CListCtrlH> WideListOf(const std::vector<std::vector<std::string>>& rows) {
  auto list = std::make_unique<CListCtrlH>();
  for (int column = 0; column < 12; ++column) list->InsertColumn(column, QStringLiteral("C%1").arg(column), Qt::AlignLeft, 100);
  list->SetRows(Rows(rows, 12));
  list->resize(400, 200);
  return list;
}

}  // namespace

class ListCopyFindTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void tabSeparatedText_data();
  void tabSeparatedText();
  void ctrlCCopiesTheSelectedRowsInListOrder();
  void nothingSelectedLeavesTheClipboardAlone();
  void contextMenuOffersCopyAndFind();
  void findOrder_data();
  void findOrder();
  void findSelectsAndScrollsToTheRow();
  void ctrlFOpensTheFindWindow();
  void findShowsTheRowAndItsCellWhileTheFindWindowIsOpen();
  void aCellCutShortShowsItsWholeText();
};

void ListCopyFindTest::tabSeparatedText_data() {
  QTest::addColumn<QStringList>("cells");  // one row of the three columns
  QTest::addColumn<QString>("expectedLine");
  QTest::newRow("plain") << QStringList{"1", "加油站", "12.50"} << QStringLiteral("1\t加油站\t12.50");
  QTest::newRow("empty cells keep their place") << QStringList{"", "", "3"} << QStringLiteral("\t\t3");
  QTest::newRow("tab in a cell") << QStringList{"a\tb", "c", "d"} << QStringLiteral("a b\tc\td");
  QTest::newRow("line breaks in a cell") << QStringList{"a\r\nb", "c\n", "\rd"} << QStringLiteral("a  b\tc \t d");
  QTest::newRow("other controls stay") << QStringList{"a\x01" "b", "\"q\"", "d"} << QStringLiteral("a\x01" "b\t\"q\"\td");
}

void ListCopyFindTest::tabSeparatedText() {
  QFETCH(QStringList, cells);
  QFETCH(QString, expectedLine);
  std::vector<std::string> row;
  for (const QString& cell : cells) row.push_back(cell.toStdString());
  const RowTable table = Rows({{"0", "first", "x"}, row}, 3);
  const std::vector<std::string> titles{"SEQ", "名\t称", "VALUE"};
  const std::vector<std::size_t> wanted{1};
  const std::string text = vesk::ui::TabSeparatedRows(titles, table, wanted);
  QCOMPARE(QString::fromStdString(text), QStringLiteral("SEQ\t名 称\tVALUE\n") + expectedLine + QLatin1Char('\n'));
}

void ListCopyFindTest::ctrlCCopiesTheSelectedRowsInListOrder() {
  auto list = ListOf({{"1", "甲", "10"}, {"2", "乙", "20"}, {"3", "丙", "30"}, {"4", "丁", "40"}});
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  QApplication::clipboard()->setText(QStringLiteral("before"));

  // Picked out of order, with gaps: copied in list order.
  Select(*list, {3, 0, 1});
  QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(),
           QStringLiteral("SEQ\t名称\tVALUE\n1\t甲\t10\n2\t乙\t20\n4\t丁\t40\n"));

  // Shift+click extends the selection as in any list of rows.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    list->visualRect(list->model()->index(2, 0)).center());
  list->copyAction()->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("SEQ\t名称\tVALUE\n2\t乙\t20\n3\t丙\t30\n"));
}

void ListCopyFindTest::nothingSelectedLeavesTheClipboardAlone() {
  auto list = ListOf({{"1", "甲", "10"}});
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  QVERIFY(list->SelectedRowsText().isEmpty());
}

void ListCopyFindTest::contextMenuOffersCopyAndFind() {
  auto list = ListOf({{"1", "甲", "10"}, {"2", "乙", "20"}});
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));

  struct Entry {
    QString text;
    bool enabled;
  };
  // The menu is modal: read it from inside its own loop, then close it.
  auto openMenu = [&] {
    std::vector<Entry> entries;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) entries.push_back({action->text(), action->isEnabled()});
      menu->close();
    });
    const QPoint at(20, 30);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return entries;
  };

  list->setCurrentIndex(QModelIndex());
  std::vector<Entry> entries = openMenu();
  QCOMPARE(entries.size(), std::size_t{3});
  QCOMPARE(entries[0].text, QStringLiteral("复制"));
  QVERIFY(!entries[0].enabled);  // nothing selected yet
  QCOMPARE(entries[1].text, QStringLiteral("查看记录…"));
  QVERIFY(!entries[1].enabled);  // no current row
  QCOMPARE(entries[2].text, QStringLiteral("查找…"));
  QVERIFY(entries[2].enabled);

  list->setCurrentIndex(list->model()->index(1, 0));
  Select(*list, {1});
  entries = openMenu();
  QCOMPARE(entries.size(), std::size_t{3});
  QVERIFY(entries[0].enabled);
  QVERIFY(entries[1].enabled);
  // Disabled only while the menu was open: the key copies again.
  QVERIFY(list->copyAction()->isEnabled());
}

void ListCopyFindTest::findOrder_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("current");
  QTest::addColumn<SearchDirection>("direction");
  QTest::addColumn<int>("expected");
  // Rows: 0 "pump A", 1 "motor", 2 "Pump B", 3 "加油", 4 "pump C"; each row's other cells "-".
  QTest::newRow("no current row: the first match") << "pump" << -1 << SearchDirection::Forward << 0;
  QTest::newRow("after the current row, case ignored") << "pump" << 0 << SearchDirection::Forward << 2;
  QTest::newRow("round past the end") << "pump" << 4 << SearchDirection::Forward << 0;
  QTest::newRow("no current row going back: the last match") << "pump" << -1 << SearchDirection::Backward << 4;
  QTest::newRow("back round past the start") << "pump" << 0 << SearchDirection::Backward << 4;
  QTest::newRow("the only match is the current row") << "motor" << 1 << SearchDirection::Forward << 1;
  QTest::newRow("Chinese text") << "油" << 0 << SearchDirection::Forward << 3;
  QTest::newRow("nothing matches") << "valve" << 0 << SearchDirection::Forward << -1;
  QTest::newRow("empty text finds nothing") << "" << 0 << SearchDirection::Forward << -1;
  QTest::newRow("never across two cells") << "A-" << -1 << SearchDirection::Forward << -1;
}

void ListCopyFindTest::findOrder() {
  QFETCH(QString, text);
  QFETCH(int, current);
  QFETCH(SearchDirection, direction);
  QFETCH(int, expected);
  const RowTable rows =
      Rows({{"pump A", "-"}, {"motor", "-"}, {"Pump B", "-"}, {"加油", "-"}, {"pump C", "-"}}, 2);
  QCOMPARE(vesk::ui::FindRowContaining(rows, text, current, direction), expected);
}

void ListCopyFindTest::findSelectsAndScrollsToTheRow() {
  auto list = ListOf(NumberedRows(300));
  list->show();
  QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  Select(*list, {0, 1, 2});

  QVERIFY(list->FindRow(QStringLiteral("ROW 250"), SearchDirection::Forward));
  QCOMPARE(list->currentIndex().row(), 250);
  QCOMPARE(list->SelectedRows(), (std::vector<std::size_t>{250}));
  QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(250, 0))));

  // From row 250 back: "row 25" is the next match before it.
  QVERIFY(list->FindRow(QStringLiteral("row 25"), SearchDirection::Backward));
  QCOMPARE(list->currentIndex().row(), 25);
  QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(25, 0))));

  QVERIFY(!list->FindRow(QStringLiteral("row 300"), SearchDirection::Forward));
  QCOMPARE(list->currentIndex().row(), 25);  // nothing found: nothing moves
}

void ListCopyFindTest::ctrlFOpensTheFindWindow() {
  auto list = ListOf(NumberedRows(50));
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  QVERIFY(list->findDialog() == nullptr);
  QTest::keyClick(list.get(), Qt::Key_F, Qt::ControlModifier);
  vesk::ui::FindRowDialog* find = list->findDialog();
  QVERIFY(find != nullptr);
  QVERIFY(find->isVisible());
  QCOMPARE(find->windowTitle(), QStringLiteral("查找"));

  find->textEdit()->setText(QStringLiteral("row 4"));
  find->nextButton()->click();
  QCOMPARE(list->currentIndex().row(), 4);
  // Enter in the text finds the next one.
  QTest::keyClick(find->textEdit(), Qt::Key_Return);
  QCOMPARE(list->currentIndex().row(), 40);
  find->previousButton()->click();
  QCOMPARE(list->currentIndex().row(), 4);
  QVERIFY(find->statusLabel()->text().isEmpty());

  find->textEdit()->setText(QStringLiteral("zzz"));
  find->nextButton()->click();
  QCOMPARE(find->statusLabel()->text(), QStringLiteral("找不到“zzz”"));
  QCOMPARE(list->currentIndex().row(), 4);

  // A second Ctrl+F brings back the same window.
  find->hide();
  list->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  QTest::keyClick(list.get(), Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(list->findDialog(), find);
  QVERIFY(find->isVisible());
}

void ListCopyFindTest::findShowsTheRowAndItsCellWhileTheFindWindowIsOpen() {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 300; ++i) {
    std::vector<std::string> row(12, "-");
    row[0] = std::to_string(i);
    if (i == 210) row[10] = "needle";
    rows.push_back(row);
  }
  auto list = WideListOf(rows);
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  list->setFocus();
  list->ShowFindDialog();
  vesk::ui::FindRowDialog& find = *list->findDialog();
  QVERIFY(QTest::qWaitForWindowActive(&find));
  // The find window's text has the focus, the list not (the offscreen platform may leave the
  // list its focus while the find window is active; a desktop never does).
  list->clearFocus();
  QVERIFY(!list->hasFocus());

  find.textEdit()->setText(QStringLiteral("NEEDLE"));
  find.nextButton()->click();
  QCOMPARE(list->currentIndex().row(), 210);
  // The cell holding the text is on screen, not only the row's first column.
  const QRect cell = list->visualRect(list->model()->index(210, 10));
  QVERIFY2(list->viewport()->rect().contains(cell), qPrintable(QStringLiteral("cell at %1").arg(cell.left())));
  // The row is painted as selected now, with the find window still in front.
  QVERIFY(find.isVisible());
  const QImage picture = vesk::test::Grab(*list);
  const QPoint inRow = list->viewport()->mapTo(list.get(), QPoint(cell.left() + 2, cell.center().y()));
  QCOMPARE(picture.pixelColor(inRow), list->palette().color(QPalette::Active, QPalette::Highlight));
  find.close();
}

void ListCopyFindTest::aCellCutShortShowsItsWholeText() {
  const std::string longText = "a text far longer than the hundred pixels of its column";
  vesk::RowTable rows(12);
  rows.StartRow(0);
  for (int column = 0; column < 12; ++column) rows.AddCell(column == 1 ? longText : "short");
  auto list = WideListOf({});
  list->SetRows(std::move(rows));
  list->show();
  QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  const auto centre = [&](int column) { return list->visualRect(list->model()->index(0, column)).center(); };

  QCOMPARE(list->ToolTipAt(centre(1)), QString::fromStdString(longText));
  QVERIFY(list->ToolTipAt(centre(0)).isEmpty());  // whole on screen: nothing to add
  QVERIFY(list->ToolTipAt(QPoint(5, 150)).isEmpty());  // below the rows

  // Through the event the mouse resting there sends.
  const QPoint at = centre(1);
  QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list->viewport(), &help);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString::fromStdString(longText));
  QToolTip::hideText();

  // Widened to its text, the column shows it whole.
  list->FitColumnsToContents();
  QVERIFY(list->ToolTipAt(centre(1)).isEmpty());
}

VESK_QTEST(ListCopyFindTest)
#include "list_copy_find_test.moc"
