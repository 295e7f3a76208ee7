/*
 * Searches the table one row at a time, at most once round, and stops at the first match. Both
 * public walks share one loop that counts in places and turns each place into a table row only to
 * read it.
 */
#include "row_search.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

bool RowContains(const RowTable& rows, std::size_t row, const QString& text) {
  // The row's cells lie back to back: a row without the text anywhere needs no look at its cells.
  if (!FromUtf8(rows.rowText(row)).contains(text, Qt::CaseInsensitive)) return false;
  // The joined text can match across a border: cells "ab" and "cd" give "abcd", which holds "bc"
  // though neither cell does. Only a match within one cell counts.
  return FindColumnContaining(rows, row, text) >= 0;
}

}  // namespace

int FindColumnContaining(const RowTable& rows, std::size_t row, const QString& text) {
  if (row >= rows.rowCount() || text.isEmpty()) return -1;
  for (std::size_t column = 0; column < rows.columnCount(); ++column) {
    if (FromUtf8(rows.cell(row, column)).contains(text, Qt::CaseInsensitive)) return static_cast<int>(column);
  }
  return -1;
}

int FindRowContaining(const RowTable& rows, const QString& text, int current, SearchDirection direction) {
  return FindRowContaining(rows, text, current, direction, {});
}

int FindRowContaining(const RowTable& rows, const QString& text, int current, SearchDirection direction,
                      std::span<const std::uint32_t> order) {
  const auto count = static_cast<long long>(order.empty() ? rows.rowCount() : order.size());
  if (count == 0 || rows.columnCount() == 0 || text.isEmpty()) return -1;
  const long long step = direction == SearchDirection::Forward ? 1 : -1;
  long long row = current < 0 || current >= count ? (step > 0 ? 0 : count - 1) : current + step;
  for (long long tried = 0; tried < count; ++tried, row += step) {
    // A remainder keeps its sign in C++, hence the second one: with 5 places, going back from 0
    // gives -1, then (-1 + 5) % 5 = 4.
    row = (row % count + count) % count;
    const std::size_t shown = order.empty() ? static_cast<std::size_t>(row) : order[static_cast<std::size_t>(row)];
    // The result is the place, not the table row, so a caller can pass it back as current.
    if (shown < rows.rowCount() && RowContains(rows, shown, text)) return static_cast<int>(row);
  }
  return -1;
}

}  // namespace vesk::ui
