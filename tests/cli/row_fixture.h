#pragma once
// Builds a RowTable from literal cells, for the writer tests.
#include <initializer_list>
#include <string_view>

#include "row_table.h"

namespace vesk::cli::testing {

inline RowTable MakeRows(std::size_t columns, std::initializer_list<std::initializer_list<std::string_view>> rows) {
  RowTable table(columns);
  std::size_t offset = 0;
  for (const auto& row : rows) {
    table.StartRow(offset++);
    for (const auto cell : row) table.AddCell(cell);
  }
  return table;
}

}  // namespace vesk::cli::testing
