#include "records_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "terminal_text.h"

namespace vesk {

void WriteRecords(const ColumnPlan& plan, const RowTable& rows, ByteSink& out, std::size_t firstRow) {
  const auto titles = plan.titles();
  const std::size_t columns = std::min(titles.size(), plan.columnsIn(rows));
  // The titles' lines start the same in every row: made terminal-safe once.
  std::vector<std::string> leads(columns);
  for (std::size_t column = 0; column < columns; ++column) {
    AppendTerminalSafe(leads[column], titles[column]);
    leads[column].push_back(':');
  }
  std::string text;  // reused: its capacity settles after the first rows
  std::string flagsText;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    text.clear();
    if (firstRow + row > 0) text.push_back('\n');
    for (std::size_t column = 0; column < columns; ++column) {
      text.append(leads[column]);
      const std::string_view cell = plan.text(rows, row, column, flagsText);
      if (!cell.empty()) {
        text.push_back(' ');
        AppendTerminalSafe(text, cell);
      }
      text.push_back('\n');
    }
    out.Write(text);
  }
}

}  // namespace vesk
