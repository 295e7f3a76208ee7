#pragma once
// Rows as the text a spreadsheet pastes into columns: the titles first, then one line per row,
// cells separated by tabs and every line ended by a line feed.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "row_table.h"

namespace vesk::ui {

// A tab, carriage return or line feed inside a title or cell becomes a space, so a log text that
// holds one cannot shift the columns or split the row. A row with fewer cells than titles is
// padded with empty cells.
std::string TabSeparatedRows(std::span<const std::string> titles, const RowTable& rows,
                             std::span<const std::size_t> rowIndexes);
// The same with only some of the rows' columns, in the order given (a list whose user hid or
// moved columns copies what it shows); titles are those columns' own.
std::string TabSeparatedRows(std::span<const std::string> titles, const RowTable& rows,
                             std::span<const std::size_t> rowIndexes, std::span<const std::size_t> columnIndexes);

}  // namespace vesk::ui
