#pragma once
// Finding the next row whose cells hold a text, the way a find bar walks a list: from the row
// after the current one (or before it, going back), round past the end, the current row last.
#include <cstdint>
#include <span>

#include <QString>

#include "row_table.h"

namespace vesk::ui {

enum class SearchDirection { Forward, Backward };

// The first row in that order with a cell containing text, ignoring case; -1 when none does or
// text is empty. current -1 (no current row) starts at the first row, or at the last going back.
// A match never spans two cells.
int FindRowContaining(const RowTable& rows, const QString& text, int current, SearchDirection direction);
// The same walk over the rows as a sorted list shows them: `order` gives the row at each place,
// and current and the result are places in it. An empty order is the file's.
int FindRowContaining(const RowTable& rows, const QString& text, int current, SearchDirection direction,
                      std::span<const std::uint32_t> order);

// The first column of the row whose cell contains text, ignoring case; -1 when none does.
int FindColumnContaining(const RowTable& rows, std::size_t row, const QString& text);

}  // namespace vesk::ui
