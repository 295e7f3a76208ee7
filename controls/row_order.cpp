#include "row_order.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace vesk::ui {
namespace {

constexpr std::int64_t kHundredthsLimit = std::numeric_limits<std::int64_t>::max() / 100;

// An integer in hundredths, beside the decimals of the same column; the largest integers a cell
// can hold (18 digits) would overflow, and keep their place at the end of the numbers.
std::int64_t IntegerInHundredths(std::int64_t value) {
  if (value > kHundredthsLimit) return std::numeric_limits<std::int64_t>::max();
  if (value < -kHundredthsLimit) return std::numeric_limits<std::int64_t>::min();
  return value * 100;
}

std::optional<CellSortKey> TypedKey(std::string_view text, ValueType type) {
  switch (type) {
    case ValueType::Integer:
      if (const auto value = ParseCellValue(text, ValueType::Integer)) {
        return CellSortKey{CellSortKey::Rank::Number, IntegerInHundredths(value->number)};
      }
      break;
    case ValueType::Decimal2:
      if (const auto value = ParseCellValue(text, ValueType::Decimal2)) {
        return CellSortKey{CellSortKey::Rank::Number, value->number};
      }
      break;
    case ValueType::DateTime:
      if (const auto key = DateTimeKey(text)) return CellSortKey{CellSortKey::Rank::Moment, static_cast<std::int64_t>(*key)};
      break;
    case ValueType::Text: break;
  }
  return std::nullopt;
}

CellSortKey KeyOf(std::string_view text, ValueType type) {
  if (text.empty()) return {CellSortKey::Rank::Empty, 0};
  if (auto key = TypedKey(text, type)) return *key;
  // A text column may still hold values written as a typed cell writes them.
  for (const ValueType guess : {ValueType::Integer, ValueType::Decimal2, ValueType::DateTime}) {
    if (guess == type) continue;
    if (auto key = TypedKey(text, guess)) return *key;
  }
  return {CellSortKey::Rank::Text, 0};
}

}  // namespace

std::vector<CellSortKey> ColumnSortKeys(const RowTable& rows, std::size_t column, const CellTypeOf& typeOf) {
  std::vector<CellSortKey> keys(rows.rowCount());
  if (column >= rows.columnCount()) return keys;  // a column the rows do not carry: all empty
  for (std::size_t row = 0; row < keys.size(); ++row) keys[row] = KeyOf(rows.cell(row, column), typeOf(row, column));
  // Flags are kept for the few rows that have any: mark those instead of asking every row.
  if (column < kMaxFlaggedColumns) {
    for (const FlaggedRow& flagged : rows.flaggedRows()) {
      if ((flagged.columns >> column & 1u) != 0 && flagged.row < keys.size()) keys[flagged.row] = {CellSortKey::Rank::Flagged, 0};
    }
  }
  return keys;
}

std::vector<std::uint32_t> SortedRowOrder(const RowTable& rows, std::size_t column, std::span<const CellSortKey> keys,
                                          SortDirection direction) {
  std::vector<std::uint32_t> order(std::min(rows.rowCount(), keys.size()));
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  const bool descending = direction == SortDirection::Descending;
  const bool hasColumn = column < rows.columnCount();
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const CellSortKey& left = keys[a];
    const CellSortKey& right = keys[b];
    if (left.rank != right.rank) return left.rank < right.rank;
    switch (left.rank) {
      case CellSortKey::Rank::Number:
      case CellSortKey::Rank::Moment: return descending ? right.value < left.value : left.value < right.value;
      case CellSortKey::Rank::Text: {
        if (!hasColumn) return false;
        // UTF-8 bytes compare as their characters' code points do.
        const int compared = rows.cell(a, column).compare(rows.cell(b, column));
        return descending ? compared > 0 : compared < 0;
      }
      case CellSortKey::Rank::Empty:
      case CellSortKey::Rank::Flagged: break;
    }
    return false;
  });
  return order;
}

RowTable RowsInOrder(const RowTable& rows, std::span<const std::uint32_t> order) {
  RowTable out(rows.columnCount());
  out.Reserve(order.size(), rows.textBytes());
  for (const std::uint32_t row : order) {
    if (row >= rows.rowCount()) continue;
    out.StartRow(rows.sourceOffset(row));
    for (std::size_t column = 0; column < rows.columnCount(); ++column) out.AddCell(rows.cell(row, column));
    if (const FlaggedRow* flagged = rows.flagsOf(row)) out.CopyRowFlags(rows, *flagged, flagged->columns);
  }
  return out;
}

}  // namespace vesk::ui
