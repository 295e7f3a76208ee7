/*
 * Builds one string: a line of titles, then a line for each requested row, every line ended by a
 * newline. Tabs and line breaks inside a text become spaces, so each line keeps the same number of
 * fields.
 */
#include "tab_separated_rows.h"

#include <algorithm>
#include <vector>

namespace vesk::ui {
namespace {

// Bytes below 0x80 never occur inside a longer UTF-8 sequence, so replacing them byte by byte
// leaves every other character whole.
void AppendCell(std::string& out, std::string_view cell) {
  const std::size_t start = out.size();
  out.append(cell);
  for (std::size_t i = start; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '\t' || c == '\n' || c == '\r') out[i] = ' ';
  }
}

}  // namespace

std::string TabSeparatedRows(std::span<const std::string> titles, const RowTable& rows,
                             std::span<const std::size_t> rowIndexes) {
  std::vector<std::size_t> every(titles.size());
  // Column i under title i, for callers who want the table's own column order.
  for (std::size_t column = 0; column < every.size(); ++column) every[column] = column;
  return TabSeparatedRows(titles, rows, rowIndexes, every);
}

std::string TabSeparatedRows(std::span<const std::string> titles, const RowTable& rows,
                             std::span<const std::size_t> rowIndexes, std::span<const std::size_t> columnIndexes) {
  // Titles and column indexes pair up by position, and whatever is left over on the longer side is
  // dropped: 3 titles with 2 indexes give 2 columns.
  const std::size_t columns = std::min(titles.size(), columnIndexes.size());
  std::string out;
  std::size_t estimate = columns * 2;
  for (const auto& title : titles) estimate += title.size();
  // Uses the mean row size: 200 bytes in 10 rows with 4 columns make 20 + 4 + 1 = 25 a row. The
  // check for an empty table avoids dividing by zero.
  if (!rows.empty()) estimate += rowIndexes.size() * (rows.textBytes() / rows.rowCount() + columns + 1);
  out.reserve(estimate);

  for (std::size_t column = 0; column < columns; ++column) {
    if (column != 0) out.push_back('\t');
    AppendCell(out, titles[column]);
  }
  out.push_back('\n');
  for (const std::size_t row : rowIndexes) {
    if (row >= rows.rowCount()) continue;
    for (std::size_t column = 0; column < columns; ++column) {
      if (column != 0) out.push_back('\t');
      // A column the table lacks leaves an empty field; its tab is already written, so later
      // fields stay under their titles.
      if (columnIndexes[column] < rows.columnCount()) AppendCell(out, rows.cell(row, columnIndexes[column]));
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace vesk::ui
