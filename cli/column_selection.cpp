#include "column_selection.h"

#include <algorithm>
#include <fmt/format.h>

#include "row_writer.h"

namespace vesk::cli {
namespace {

std::string Joined(std::span<const std::string_view> titles) {
  std::string joined;
  for (const auto title : titles) {
    if (!joined.empty()) joined.append(", ");
    joined.append(title);
  }
  return joined;
}

}  // namespace

ColumnSelection SelectColumns(std::string_view list, std::span<const std::string_view> titles) {
  ColumnSelection selection;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, comma - start);
    const auto found = std::find(titles.begin(), titles.end(), name);
    if (found == titles.end()) {
      selection.columns.clear();
      selection.titles.clear();
      selection.error = name.empty() ? fmt::format("--columns has an empty name; the columns are: {}", Joined(titles))
                                     : fmt::format("--columns: no column \"{}\"; the columns are: {}", name,
                                                   Joined(titles));
      return selection;
    }
    selection.columns.push_back(static_cast<std::size_t>(found - titles.begin()));
    selection.titles.push_back(*found);
    if (comma == list.size()) return selection;
    start = comma + 1;
  }
}

ColumnSelection AllColumns(std::span<const std::string_view> titles) {
  ColumnSelection selection;
  for (std::size_t column = 0; column < titles.size(); ++column) selection.columns.push_back(column);
  selection.titles.assign(titles.begin(), titles.end());
  return selection;
}

void AddFlagsColumn(ColumnSelection& selection) {
  if (selection.withFlags) return;
  selection.withFlags = true;
  selection.titles.push_back(kFlagsTitle);
}

RowTable ProjectColumns(const RowTable& rows, const ColumnSelection& selection) {
  RowTable projected(selection.columns.size() + (selection.withFlags ? 1 : 0));
  projected.Reserve(rows.rowCount(), rows.textBytes());
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    projected.StartRow(rows.sourceOffset(row));
    for (const std::size_t column : selection.columns) {
      projected.AddCell(column < rows.columnCount() ? rows.cell(row, column) : std::string_view());
    }
    if (selection.withFlags) projected.AddCell(rows.flags(row));
  }
  return projected;
}

}  // namespace vesk::cli
