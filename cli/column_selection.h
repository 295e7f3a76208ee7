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
  std::vector<std::string_view> titles;  // their titles, pointing into the view's own; "flags" last with it
  bool withFlags = false;                // a last column of each row's flags (--flags)
  std::string error;                     // one line for the user when not ok
  bool ok() const { return error.empty(); }
};

// Names are the column titles as shown, separated by commas; a name may be given twice.
ColumnSelection SelectColumns(std::string_view list, std::span<const std::string_view> titles);
// Every column, in the view's order.
ColumnSelection AllColumns(std::span<const std::string_view> titles);
// Adds the flags column after the selected ones.
void AddFlagsColumn(ColumnSelection& selection);

// The selected columns of rows, with each row's source offset, and its flags text when the
// selection has the flags column.
RowTable ProjectColumns(const RowTable& rows, const ColumnSelection& selection);

}  // namespace vesk::cli
