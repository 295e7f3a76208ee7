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
