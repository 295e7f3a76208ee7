#pragma once
// Rows from literal cells, and what a writer makes of them, for the writer tests.
#include <initializer_list>
#include <string>
#include <string_view>

#include "output_sink.h"
#include "row_table.h"
#include "row_writer.h"

namespace vesk::testing {

inline RowTable MakeRows(std::size_t columns, std::initializer_list<std::initializer_list<std::string_view>> rows) {
  RowTable table(columns);
  std::size_t offset = 0;
  for (const auto& row : rows) {
    table.StartRow(offset++);
    for (const auto cell : row) table.AddCell(cell);
  }
  return table;
}

// Gives the table's last row the flags text (kinds and columns do not matter to a writer).
inline void FlagLastRow(RowTable& table, std::string_view flags) {
  table.flagsBuffer().append(flags);
  table.EndRowFlags(1, kFlagBadDigits);
}

// Rows of three cells, the second and the fourth flagged, as an export's flags column sees them.
inline RowTable MakeFlaggedRows() {
  RowTable table(3);
  const std::string_view cells[4][3] = {{"1", "2", "3"}, {"f", "", "x,y"}, {"4", "5", "6"}, {"ff", "ff", "ff"}};
  for (std::size_t row = 0; row < 4; ++row) {
    table.StartRow(130 * row);
    for (const auto cell : cells[row]) table.AddCell(cell);
    if (row == 1) FlagLastRow(table, "cut;bad-digits:a");
    if (row == 3) FlagLastRow(table, "erased");
  }
  return table;
}

// The header and the rows, written as one batch.
inline std::string WriteAll(const RowWriter& writer, const RowTable& rows, std::size_t firstRecord = 0) {
  std::string text;
  StringSink sink(text);
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink, firstRecord);
  sink.Finish();
  return text;
}

}  // namespace vesk::testing
