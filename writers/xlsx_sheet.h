#pragma once
// How a view's rows lie on a worksheet: the sheet's name, the columns written (the column plan:
// all of the view's, or those picked by --columns, and the rows' flags after them with --flags)
// with their titles and widths, and what type of value each cell holds. Plain data: the workbook
// itself is written by XlsxWriter.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "column_plan.h"
#include "value_type.h"
#include "view_kinds.h"

namespace vesk {

class XlsxSheet {
 public:
  // The plan's view columns index the view's; every column of the view without one.
  explicit XlsxSheet(const ViewDescriptor& view, std::optional<ColumnPlan> plan = {});
  // Rows of a table that is no view's (a timeline): every cell of a column holds one type, and a
  // column is `widths` characters wide. The plan's view columns index types and widths; the name's
  // text must outlive the sheet and keep IsSheetName.
  XlsxSheet(std::string_view name, ColumnPlan plan, std::span<const ValueType> types, std::span<const double> widths);

  // The view's heading ("交易记录"), or the table's name: a sheet name Excel takes as it is.
  std::string_view name() const { return name_; }
  const ColumnPlan& plan() const { return plan_; }
  // In Excel's units, the width of a character of its default font.
  double width(std::size_t column) const { return widths_[column]; }
  // What the cell in the view's row `row` (counted from the file's first) and the written column
  // holds when it is not flagged (ViewDescriptor::cellType); the flags column holds text.
  ValueType type(std::size_t row, std::size_t column) const;

 private:
  std::string_view name_;
  const ViewDescriptor* view_;         // nullptr for a table of typed columns
  std::vector<ValueType> columnTypes_;  // a table's, by view column
  ColumnPlan plan_;
  std::vector<double> widths_;
};

// Excel's rules for a sheet name: 1 to 31 characters, none of []:*?/\ and no apostrophe first or
// last. Every view's heading keeps them (checked while compiling).
constexpr bool IsSheetName(std::string_view name) {
  if (name.empty() || name.front() == '\'' || name.back() == '\'') return false;
  std::size_t characters = 0;
  for (const char c : name) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) return false;
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;  // not a UTF-8 continuation byte
  }
  return characters <= 31;
}

static_assert([] {
  for (const auto& view : AllViews()) {
    if (!IsSheetName(view.heading)) return false;
  }
  return true;
}());

}  // namespace vesk
