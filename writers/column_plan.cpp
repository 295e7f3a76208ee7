/*
 * Settles the written titles and the flags' place once, at construction; later calls only map a
 * written column back to a row's flags or cell.
 */
#include "column_plan.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vesk {
namespace {

std::vector<std::size_t> AllOf(std::size_t count) {
  std::vector<std::size_t> columns(count);
  std::iota(columns.begin(), columns.end(), std::size_t{0});
  return columns;
}

}  // namespace

ColumnPlan::ColumnPlan(std::span<const std::string_view> viewTitles, FlagsPlace flags)
    : ColumnPlan(viewTitles, AllOf(viewTitles.size()), flags) {}

ColumnPlan::ColumnPlan(std::span<const std::string_view> viewTitles, std::vector<std::size_t> viewColumns,
                       FlagsPlace flags)
    : viewColumns_(std::move(viewColumns)), flags_(flags) {
  // A mere prefix does not count: {0, 1} of three titles gives false.
  viewInOrder_ = viewColumns_ == AllOf(viewTitles.size());
  if (flags_ == FlagsPlace::First) titles_.push_back(kFlagsTitle);
  for (const std::size_t column : viewColumns_) titles_.push_back(viewTitles[column]);
  if (flags_ == FlagsPlace::Last) titles_.push_back(kFlagsTitle);
  // With two view columns, Last gives 2 of size() 3; None gives 2 as well, but size() is then 2,
  // so no written column matches.
  flagsColumn_ = flags_ == FlagsPlace::First ? 0 : flags_ == FlagsPlace::Last ? titles_.size() - 1 : titles_.size();
}

std::size_t ColumnPlan::viewCellsIn(const RowTable& rows) const {
  // Picked columns past the rows' own still count, and text() gives them as empty.
  return viewInOrder_ ? std::min(viewColumns_.size(), rows.columnCount()) : viewColumns_.size();
}

std::string_view ColumnPlan::text(const RowTable& rows, std::size_t row, std::size_t column,
                                  std::string& flagsText) const {
  // Must come before sourceColumn, which would compute 0 - 1 for flags placed first.
  if (holdsFlags(column)) {
    flagsText = rows.flagsText(row);
    return flagsText;
  }
  const std::size_t source = sourceColumn(column);
  return source < rows.columnCount() ? rows.cell(row, source) : std::string_view();
}

}  // namespace vesk
