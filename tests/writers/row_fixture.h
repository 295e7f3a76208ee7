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

// A field named "a", for a flag that names one.
inline constexpr FieldDef kFieldA{"a", 0, 1, CellEncoding::PackedBcd};

// Rows of three cells, the second ("cut;bad-digits:a") and the fourth ("erased") flagged, as an
// export's flags column sees them.
inline RowTable MakeFlaggedRows() {
  RowTable table(3);
  const std::string_view cells[4][3] = {{"1", "2", "3"}, {"f", "", "x,y"}, {"4", "5", "6"}, {"ff", "ff", "ff"}};
  for (std::size_t row = 0; row < 4; ++row) {
    table.StartRow(130 * row);
    for (const auto cell : cells[row]) table.AddCell(cell);
    if (row == 1) {
      table.AddFlagMark(FlagMark{&kFieldA, kFlagBadDigits, 0});
      table.EndRowFlags(0b011, kFlagCut | kFlagBadDigits);
    }
    if (row == 3) table.EndRowFlags(0b111, kFlagErased);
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
