#include "table_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "terminal_text.h"

namespace vesk {
namespace {

constexpr std::size_t kColumnGap = 2;

// Appends one cell and the spaces that bring it to its column's width; the last column gets no
// trailing spaces.
void AppendPadded(std::string& line, std::string_view text, std::size_t columnWidth, bool last) {
  const std::size_t width = AppendTerminalSafe(line, text);
  if (!last) line.append(columnWidth - width + kColumnGap, ' ');
}

}  // namespace

void WriteTable(const ColumnPlan& plan, const RowTable& rows, ByteSink& out) {
  const auto titles = plan.titles();
  const std::size_t columns = titles.size();
  const std::size_t decoded = std::min(columns, plan.columnsIn(rows));
  std::vector<std::size_t> widths(columns);
  std::string flagsText;
  for (std::size_t column = 0; column < columns; ++column) widths[column] = TerminalWidth(titles[column]);
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    for (std::size_t column = 0; column < decoded; ++column) {
      widths[column] = std::max(widths[column], TerminalWidth(plan.text(rows, row, column, flagsText)));
    }
  }

  std::string line;  // reused: its capacity settles after the first rows
  for (std::size_t column = 0; column < columns; ++column) {
    AppendPadded(line, titles[column], widths[column], column + 1 == columns);
  }
  line.push_back('\n');
  out.Write(line);
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    line.clear();
    for (std::size_t column = 0; column < decoded; ++column) {
      AppendPadded(line, plan.text(rows, row, column, flagsText), widths[column], column + 1 == decoded);
    }
    // Empty cells at the end of a row (a record cut off by the end of the file) leave only padding.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line.push_back('\n');
    out.Write(line);
  }
}

}  // namespace vesk
