// The list and its header: the model under Qt's model checker, the COLORREF conversion, and what
// is actually painted (header colours and height, row height, highlight, stripes, clipping),
// read back from grabbed images.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "colorref.h"
#include "list_ctrl_h.h"
#include "ui_language.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::RowTable;
using vesk::ui::CHeaderCtrlEx;
using vesk::ui::CListCtrlH;
using vesk::ui::COLORREF;
using vesk::ui::ToQColor;

namespace {

RowTable Rows(std::initializer_list<std::initializer_list<const char*>> rows, std::size_t columns) {
  RowTable table(columns);
  std::size_t offset = 0;
  for (const auto& row : rows) {
    table.StartRow(offset++);
    for (const char* cell : row) table.AddCell(cell);
  }
  return table;
}

// A list set up the way every view sets it up, with three columns narrower than the list.
std::unique_ptr<CListCtrlH> ViewLikeList(int rowCount = 6) {
  auto list = std::make_unique<CListCtrlH>();
  list->m_bOwnerDraw = true;
  list->SetBkColor(0x00FFFFFF);
  list->SetTextBkColor(0x00FFFFFF);
  list->m_bStripedRows = false;
  list->m_nRowFontHeight = 16;
  list->RemeasureRows();
  list->InsertColumn(0, QStringLiteral("FIRST"), Qt::AlignHCenter, 100);
  list->InsertColumn(1, QStringLiteral("SECOND"), Qt::AlignHCenter, 150);
  list->InsertColumn(2, QStringLiteral("THIRD"), Qt::AlignRight, 80);
  RowTable rows(3);
  for (int i = 0; i < rowCount; ++i) {
    rows.StartRow(static_cast<std::size_t>(i));
    rows.AddCell("");
    rows.AddCell("");
    rows.AddCell("");
  }
  list->SetRows(std::move(rows));
  list->setFrameShape(QFrame::NoFrame);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->resize(500, 300);
  return list;
}

QRgb Rgb(COLORREF value) { return ToQColor(value).rgb(); }

// Leftmost and rightmost x with a pixel clearly darker than the background in a horizontal band.
std::pair<int, int> InkSpan(const QImage& image, int top, int bottom, int left, int right) {
  int first = -1;
  int last = -1;
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void colorRefConversion_data();
  void colorRefConversion();
  void modelPassesQtChecks();
  void modelIsNeverEditable();
  void headerPaintsItsColoursAndHeight();
  void headerStaysPutUnderTheMouse();
  void rowsAreTwentyPixelsHighBelowTheHeader();
  void listOwnRowHeightWithoutRowFont();
  void stripedAndItemDataBackgrounds();
  void highlightRule_data();
  void highlightRule();
  void fullRowFillReachesTheEdge_data();
  void fullRowFillReachesTheEdge();
  void cellTextStaysInItsCellAndColumnZeroIsLeft();
  void clickAndKeyNotifyTheOwner();
  void altClickKeepsTheSelection();
};

void ControlsTest::colorRefConversion_data() {
  QTest::addColumn<uint>("colorRef");
  QTest::addColumn<QColor>("expected");
  QTest::newRow("header background") << 0x00E6E89Fu << QColor(159, 232, 230);
  QTest::newRow("separator") << 0x00FFE4E1u << QColor(225, 228, 255);
  QTest::newRow("stripe") << 0x00D4D4D4u << QColor(212, 212, 212);
  QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
  QTest::newRow("blue is the third byte") << 0x00FF0000u << QColor(0, 0, 255);
}

void ControlsTest::colorRefConversion() {
  QFETCH(uint, colorRef);
  QFETCH(QColor, expected);
  QCOMPARE(ToQColor(colorRef), expected);
  QCOMPARE(vesk::ui::ToColorRef(expected), colorRef);
}

void ControlsTest::modelPassesQtChecks() {
  vesk::ui::RowTableModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  model.InsertColumn(0, QStringLiteral("字段"), Qt::AlignLeft);
  model.InsertColumn(1, QStringLiteral("数值"), Qt::AlignLeft);
  model.SetRows(Rows({{"TOT_VOLUME", "1234.56"}, {"名称", "加油站"}}, 2));
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("名称"));
  QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("加油站"));
  QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("数值"));
  model.SetItemData(1, 0x000000FF);
  QCOMPARE(model.data(model.index(1, 0), vesk::ui::RowTableModel::ItemDataRole).toUInt(), 0x000000FFu);
  // A new set of rows replaces the old one whole, item data included.
  model.SetRows(Rows({{"A", "1"}}, 2));
  QCOMPARE(model.rowCount(), 1);
  QCOMPARE(model.data(model.index(0, 0), vesk::ui::RowTableModel::ItemDataRole).toUInt(), 0u);
  model.DeleteAllItems();
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 2);
}

void ControlsTest::modelIsNeverEditable() {
  auto list = ViewLikeList();
  const QModelIndex cell = list->model()->index(0, 1);
  QVERIFY(!(list->model()->flags(cell) & Qt::ItemIsEditable));
  QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  list->show();
  QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  list->edit(cell);
  QVERIFY(list->findChildren<QLineEdit*>().isEmpty());  // no editor was opened
}

void ControlsTest::headerPaintsItsColoursAndHeight() {
  auto list = ViewLikeList();
  CHeaderCtrlEx* header = list->headerCtrl();
  QCOMPARE(header->height(), 30);
  const QImage image = vesk::test::Grab(*header);
  QCOMPARE(image.height(), 30);

  const QRgb background = Rgb(CHeaderCtrlEx::kBackground);
  const QRgb separator = Rgb(CHeaderCtrlEx::kSeparator);
  const QRgb white = qRgb(255, 255, 255);
  // Corners of a title cell and the area right of the last column are background.
  QCOMPARE(image.pixel(3, 2), background);
  QCOMPARE(image.pixel(420, 12), background);
  // Each column ends with a separator line and a white line right of it, from top to bottom.
  for (const int right : {100, 250, 330}) {
    for (const int y : {0, 14, 28}) {
      QCOMPARE(image.pixel(right, y), separator);
      QCOMPARE(image.pixel(right + 1, y), white);
    }
    QCOMPARE(image.pixel(right - 1, 2), background);
  }
  // The bottom line runs the whole width, past the last column.
  for (const int x : {0, 50, 420, 499}) QCOMPARE(image.pixel(x, 29), separator);
  // Titles are drawn in black.
  const auto ink = InkSpan(image, 0, 29, 0, 99);
  QVERIFY(ink.first > 0);
}

void ControlsTest::headerStaysPutUnderTheMouse() {
  auto list = ViewLikeList();
  list->show();
  QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  CHeaderCtrlEx* header = list->headerCtrl();
  QVERIFY(!header->isEnabled());
  QVERIFY(!header->sectionsClickable());
  QVERIFY(!header->sectionsMovable());
  QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
  // Dragging the first divider and clicking a title change nothing.
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(100, 15));
  QTest::mouseMove(header->viewport(), QPoint(160, 15));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(160, 15));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(50, 15));
  QCOMPARE(header->sectionSize(0), 100);
  QCOMPARE(header->sectionSize(1), 150);
  QCOMPARE(header->visualIndex(0), 0);
  QVERIFY(!header->isSortIndicatorShown());
}

void ControlsTest::rowsAreTwentyPixelsHighBelowTheHeader() {
  auto list = ViewLikeList();
  list->m_bStripedRows = true;
  QCOMPARE(list->RowHeight(), 20);
  const QImage image = vesk::test::Grab(*list);
  // Grey and white bands alternate below the 30-pixel header, each 20 pixels high.
  const QRgb grey = Rgb(CListCtrlH::kStripeColor);
  const QRgb white = qRgb(255, 255, 255);
  const int x = 420;  // right of the columns, where no text is drawn
  QVERIFY(image.pixel(x, 29) != grey);
  for (int row = 0; row < 6; ++row) {
    const QRgb expected = row % 2 == 0 ? grey : white;
    QCOMPARE(image.pixel(x, 30 + 20 * row), expected);
    QCOMPARE(image.pixel(x, 30 + 20 * row + 19), expected);
  }
}

void ControlsTest::listOwnRowHeightWithoutRowFont() {
  CListCtrlH list;
  QCOMPARE(list.m_nRowFontHeight, -1);
  list.InsertColumn(0, QStringLiteral("A"), Qt::AlignLeft, 100);
  list.SetRows(Rows({{"x"}}, 1));
  QTreeView plain;
  plain.setModel(list.model());
  QCOMPARE(list.RowFont(), list.font());
  QCOMPARE(list.RowHeight(), plain.sizeHintForRow(0));

  list.m_nRowFontHeight = 16;
  list.RemeasureRows();
  QCOMPARE(list.RowHeight(), 20);
  QCOMPARE(list.RowFont().pixelSize(), 16);
  QCOMPARE(list.RowFont().weight(), QFont::Normal);
  QCOMPARE(list.RowFont().family(), QStringLiteral("Arial"));
}

void ControlsTest::stripedAndItemDataBackgrounds() {
  auto list = ViewLikeList();
  list->SetTextBkColor(0x0000FF00);  // odd stripes take the text background colour
  list->m_bStripedRows = true;
  QImage image = vesk::test::Grab(*list);
  QCOMPARE(image.pixel(420, 40), Rgb(CListCtrlH::kStripeColor));
  QCOMPARE(image.pixel(420, 60), qRgb(0, 255, 0));

  list->m_bStripedRows = false;
  list->SetItemData(1, 0x000000FF);
  image = vesk::test::Grab(*list);
  QCOMPARE(image.pixel(420, 40), qRgb(255, 255, 255));  // no item data: white
  QCOMPARE(image.pixel(420, 60), qRgb(255, 0, 0));      // 0x000000FF is red
}

void ControlsTest::highlightRule_data() {
  QTest::addColumn<bool>("focused");
  QTest::addColumn<bool>("showSelAlways");
  QTest::addColumn<bool>("highlighted");
  QTest::newRow("selected and focused") << true << false << true;
  QTest::newRow("selected, unfocused") << false << false << false;
  QTest::newRow("selected, unfocused, shown always") << false << true << true;
}

void ControlsTest::highlightRule() {
  QFETCH(bool, focused);
  QFETCH(bool, showSelAlways);
  QFETCH(bool, highlighted);
  QWidget window;
  QLineEdit elsewhere(&window);
  auto list = ViewLikeList();
  list->setParent(&window);
  list->move(0, 30);
  window.resize(500, 330);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  list->m_bShowSelAlways = showSelAlways;
  list->setCurrentIndex(list->model()->index(2, 0));
  if (focused) {
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
  } else {
    elsewhere.setFocus();
    QTRY_VERIFY(elsewhere.hasFocus());
  }
  const QImage image = vesk::test::Grab(*list);
  const QRgb highlight = list->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const QRgb row2 = image.pixel(300, 30 + 2 * 20 + 10);
  QCOMPARE(row2 == highlight, highlighted);
  // The focus rectangle: dots along the focused row's top edge, only while the list has the focus.
  bool dotted = false;
  for (int x = 340; x < 480; ++x) dotted = dotted || image.pixel(x, 30 + 2 * 20) != row2;
  QCOMPARE(dotted, focused);
  QCOMPARE(image.pixel(300, 30 + 1 * 20 + 10), qRgb(255, 255, 255));  // unselected row
}

void ControlsTest::fullRowFillReachesTheEdge_data() {
  QTest::addColumn<bool>("toEdge");
  QTest::newRow("to the edge") << true;
  QTest::newRow("columns only") << false;
}

void ControlsTest::fullRowFillReachesTheEdge() {
  QFETCH(bool, toEdge);
  auto list = ViewLikeList();
  list->m_bFullRowToEdge = toEdge;
  list->m_bStripedRows = true;
  const QImage image = vesk::test::Grab(*list);
  const QRgb grey = Rgb(CListCtrlH::kStripeColor);
  QCOMPARE(image.pixel(200, 40), grey);  // inside the columns, row 0
  QCOMPARE(image.pixel(495, 40) == grey, toEdge);
}

void ControlsTest::cellTextStaysInItsCellAndColumnZeroIsLeft() {
  auto list = ViewLikeList(0);
  // Column 0 was inserted centred; it is drawn left-aligned all the same. Column 1 is centred, and
  // its text is far too long for it: it must end inside the cell, never run into column 2.
  list->SetRows(Rows({{"1", "1&2 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", ""}, {"", "8", ""}}, 3));
  const QImage image = vesk::test::Grab(*list);
  const auto first = InkSpan(image, 31, 49, 0, 100);
  QVERIFY2(first.first >= 0 && first.first < 20, "column 0 text is not at the left");
  const auto second = InkSpan(image, 31, 49, 100, 400);
  QVERIFY(second.first > 100);
  QVERIFY2(second.second < 250, "column 1 text ran past its cell");
  const auto centred = InkSpan(image, 51, 69, 100, 250);
  QVERIFY(centred.first > 160 && centred.second < 190);
  QCOMPARE(list->GetItemText(0, 1).left(3), QStringLiteral("1&2"));
}

void ControlsTest::clickAndKeyNotifyTheOwner() {
  auto list = ViewLikeList();
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  QSignalSpy notified(list.get(), &CListCtrlH::inputNotification);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
  QCOMPARE(notified.count(), 1);
  QCOMPARE(notified.at(0).at(0).toInt(), 0x1000);
  QCOMPARE(list->currentIndex().row(), 0);
  QTest::keyClick(list.get(), Qt::Key_Down);
  QCOMPARE(notified.count(), 2);
  QCOMPARE(list->currentIndex().row(), 1);
}

void ControlsTest::altClickKeepsTheSelection() {
  auto list = ViewLikeList();
  list->show();
  QVERIFY(QTest::qWaitForWindowActive(list.get()));
  list->setCurrentIndex(list->model()->index(0, 0));
  QSignalSpy notified(list.get(), &CListCtrlH::inputNotification);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::AltModifier, QPoint(50, 50));
  QCOMPARE(list->currentIndex().row(), 0);
  QVERIFY(list->selectionModel()->isRowSelected(0, QModelIndex()));
  QVERIFY(!list->selectionModel()->isRowSelected(2, QModelIndex()));
  QVERIFY(list->findChildren<QLineEdit*>().isEmpty());  // no editor was opened
  QCOMPARE(notified.count(), 0);
}

VESK_QTEST(ControlsTest)
#include "list_and_header_test.moc"
