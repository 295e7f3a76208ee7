#pragma once
// --columns NAME,NAME,...: which of a view's columns to print, in which order (a ColumnPlan's view
// columns).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::cli {

struct ColumnSelection {
  std::vector<std::size_t> columns;  // indexes into the view's columns, in the order asked for
  std::string error;                 // one line for the user when not ok
  bool ok() const { return error.empty(); }
};

// Names are the column titles as shown, separated by commas; a name may be given twice.
ColumnSelection SelectColumns(std::string_view list, std::span<const std::string_view> titles);

}  // namespace vesk::cli
