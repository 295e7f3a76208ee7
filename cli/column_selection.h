#pragma once
// --columns NAME,NAME,...: which of a view's columns to print, in which order.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "row_table.h"

namespace vesk::cli {

struct ColumnSelection {
  std::vector<std::size_t> columns;      // indexes into the view's columns, in the order asked for
  std::vector<std::string_view> titles;  // their titles, pointing into the view's own
  std::string error;                     // one line for the user when not ok
  bool ok() const { return error.empty(); }
};

// Names are the column titles as shown, separated by commas; a name may be given twice.
ColumnSelection SelectColumns(std::string_view list, std::span<const std::string_view> titles);

// The selected columns of rows, with each row's source offset.
RowTable ProjectColumns(const RowTable& rows, std::span<const std::size_t> columns);

}  // namespace vesk::cli
