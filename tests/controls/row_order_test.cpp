// The order a sorted list shows: each cell read as a value once, numbers and date-times before
// texts, texts before empty cells and flagged cells last in either direction, ties in the file's
// order; and rows put in that order keep their flags.
#include <string>
#include <vector>

#include <QTest>

#include "field_def.h"
#include "qt_test_registry.h"
#include "row_order.h"

using vesk::RowTable;
using vesk::ValueType;
using vesk::ui::CellSortKey;
using vesk::ui::SortDirection;

Q_DECLARE_METATYPE(SortDirection)
Q_DECLARE_METATYPE(ValueType)

namespace {

constexpr vesk::FieldDef kAmount{"AMOUNT", 0, 2, vesk::CellEncoding::PackedBcd};

// One column of cells; the rows named in `flagged` have their cell flagged.
RowTable OneColumn(const std::vector<std::string>& cells, const std::vector<std::size_t>& flagged = {}) {
  RowTable rows(1);
  for (std::size_t row = 0; row < cells.size(); ++row) {
    rows.StartRow(row * 10);
    rows.AddCell(cells[row]);
    for (const std::size_t f : flagged) {
      if (f == row) rows.EndRowFlags(1, vesk::kFlagErased);
    }
  }
  return rows;
}

std::vector<std::uint32_t> Order(const RowTable& rows, ValueType type, SortDirection direction) {
  const auto keys = vesk::ui::ColumnSortKeys(rows, 0, [type](std::size_t, std::size_t) { return type; });
  return vesk::ui::SortedRowOrder(rows, 0, keys, direction);
}

}  // namespace

class RowOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void ordersByValue_data();
  void ordersByValue();
  void rowsInOrderKeepTheirFlags();
};

void RowOrderTest::ordersByValue_data() {
  QTest::addColumn<std::vector<std::string>>("cells");
  QTest::addColumn<std::vector<std::size_t>>("flagged");
  QTest::addColumn<ValueType>("type");
  QTest::addColumn<SortDirection>("direction");
  QTest::addColumn<std::vector<std::uint32_t>>("order");

  const std::vector<std::string> integers{"10", "9", "100", "", "9", "7"};
  // Ties (the two 9s) keep the file's order both ways; the empty cell stays last.
  QTest::newRow("integers up") << integers << std::vector<std::size_t>{} << ValueType::Integer << SortDirection::Ascending
                               << std::vector<std::uint32_t>{5, 1, 4, 0, 2, 3};
  QTest::newRow("integers down") << integers << std::vector<std::size_t>{} << ValueType::Integer
                                 << SortDirection::Descending << std::vector<std::uint32_t>{2, 0, 1, 4, 5, 3};
  // A flagged cell sorts last even when its text reads as the smallest or largest value.
  QTest::newRow("flagged up") << std::vector<std::string>{"5", "0", "3", "999"} << std::vector<std::size_t>{1, 3}
                              << ValueType::Integer << SortDirection::Ascending << std::vector<std::uint32_t>{2, 0, 1, 3};
  QTest::newRow("flagged down") << std::vector<std::string>{"5", "0", "3", "999"} << std::vector<std::size_t>{1, 3}
                                << ValueType::Integer << SortDirection::Descending
                                << std::vector<std::uint32_t>{0, 2, 1, 3};
  // Decimals compare with integers as values (the value column of a one-record file).
  QTest::newRow("decimals and integers") << std::vector<std::string>{"2", "1.99", "12.00", "3"} << std::vector<std::size_t>{}
                                         << ValueType::Decimal2 << SortDirection::Ascending
                                         << std::vector<std::uint32_t>{1, 0, 3, 2};
  QTest::newRow("date-times") << std::vector<std::string>{"2024-01-02 00:00:00", "2023-12-31 23:59:59", "", "2024-01-01 12:00:00"}
                              << std::vector<std::size_t>{} << ValueType::DateTime << SortDirection::Descending
                              << std::vector<std::uint32_t>{0, 3, 1, 2};
  // A text column: what reads as a number sorts as one, before moments, then texts by character.
  QTest::newRow("text column") << std::vector<std::string>{"b", "10", "", "9", "2024-01-01 00:00:00", "0x00A1F3", "1.50"}
                               << std::vector<std::size_t>{} << ValueType::Text << SortDirection::Ascending
                               << std::vector<std::uint32_t>{6, 3, 1, 4, 5, 0, 2};
  QTest::newRow("text column down") << std::vector<std::string>{"b", "10", "", "9", "2024-01-01 00:00:00", "0x00A1F3", "1.50"}
                                    << std::vector<std::size_t>{} << ValueType::Text << SortDirection::Descending
                                    << std::vector<std::uint32_t>{1, 3, 6, 4, 0, 5, 2};
  // The largest integers a cell holds do not wrap round when compared with decimals.
  QTest::newRow("huge integer") << std::vector<std::string>{"999999999999999999", "1.00", "5"}
                                << std::vector<std::size_t>{} << ValueType::Integer << SortDirection::Ascending
                                << std::vector<std::uint32_t>{1, 2, 0};
}

void RowOrderTest::ordersByValue() {
  QFETCH(std::vector<std::string>, cells);
  QFETCH(std::vector<std::size_t>, flagged);
  QFETCH(ValueType, type);
  QFETCH(SortDirection, direction);
  QFETCH(std::vector<std::uint32_t>, order);
  QCOMPARE(Order(OneColumn(cells, flagged), type, direction), order);
}

void RowOrderTest::rowsInOrderKeepTheirFlags() {
  RowTable rows(2);
  for (std::size_t row = 0; row < 3; ++row) {
    rows.StartRow(100 * row);
    rows.AddCell(std::to_string(row));
    rows.AddCell("x" + std::to_string(row));
    if (row == 1) {
      rows.AddFlagMark(vesk::FlagMark{&kAmount, vesk::kFlagBadDigits, 1});
      rows.EndRowFlags(0b10, vesk::kFlagBadDigits);
    }
  }
  const std::vector<std::uint32_t> order{2, 1, 0};
  const RowTable sorted = vesk::ui::RowsInOrder(rows, order);
  QCOMPARE(sorted.rowCount(), std::size_t{3});
  QCOMPARE(sorted.cell(0, 1), std::string_view("x2"));
  QCOMPARE(sorted.sourceOffset(0), std::size_t{200});
  QCOMPARE(sorted.flaggedColumns(0), std::uint64_t{0});
  QCOMPARE(sorted.flaggedColumns(1), std::uint64_t{0b10});
  QCOMPARE(sorted.flagsText(1), rows.flagsText(1));
  QCOMPARE(sorted.flaggedColumns(2), std::uint64_t{0});
}

// A QApplication, as every viewer test has: on Windows each is started with -platform.
VESK_QTEST(RowOrderTest)
#include "row_order_test.moc"
