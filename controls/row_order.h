#pragma once
// The order a list shows its rows in when the user sorts it by a column: numbers as numbers,
// date-times as time runs, texts by their characters, and empty and flagged cells after all of
// them whichever way the column is sorted, so a damaged value never passes for the largest or
// the smallest. Each cell is read once into a key; sorting again, either way, reads only keys.
// Rows that sort alike keep the file's order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "row_table.h"
#include "value_type.h"

namespace vesk::ui {

enum class SortDirection { Ascending, Descending };

// A cell as the sort sees it.
struct CellSortKey {
  // In the order the ranks follow each other; only numbers, moments and texts follow the direction.
  enum class Rank : std::uint8_t { Number, Moment, Text, Empty, Flagged };
  Rank rank = Rank::Empty;
  // A number in hundredths (integers too, so a column of both compares them as values), a moment
  // as YYYYMMDDhhmmss.
  std::int64_t value = 0;
};

// A cell's type, as its owner knows it: a history's by its column, a one-record file's by the
// field of its row.
using CellTypeOf = std::function<ValueType(std::size_t row, std::size_t column)>;

// The key of every row's cell in `column`. A cell of a typed column is read as its type says; a
// text cell that reads wholly as a number or a date-time (an expected or found value) sorts as
// one too. A cell the row's flags name is Flagged, an empty cell Empty.
std::vector<CellSortKey> ColumnSortKeys(const RowTable& rows, std::size_t column, const CellTypeOf& typeOf);

// The rows' indexes in the order of the column's keys.
std::vector<std::uint32_t> SortedRowOrder(const RowTable& rows, std::size_t column, std::span<const CellSortKey> keys,
                                          SortDirection direction);

// The rows in the given order, with their flags, as a table of their own (what a sorted list
// saves).
RowTable RowsInOrder(const RowTable& rows, std::span<const std::uint32_t> order);

}  // namespace vesk::ui
