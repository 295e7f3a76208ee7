#pragma once
// How a view's rows lie on a worksheet: the sheet's name, the columns written (all of the view's,
// or those picked by --columns, and the rows' flags after them with --flags) with their titles and
// widths, and what type of value each cell holds. Plain data: the workbook itself is written by
// XlsxWriter.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "value_type.h"
#include "view_kinds.h"

namespace vesk {

// Which columns a sheet holds.
struct SheetColumns {
  std::span<const std::size_t> view;  // indexes into the view's columns, in the order written; all when empty
  bool flags = false;                 // then a last text column "flags": each row's flags (RowTable::flags)
};

class XlsxSheet {
 public:
  explicit XlsxSheet(const ViewDescriptor& view, SheetColumns columns = {});

  // The view's heading ("交易记录"): a sheet name Excel takes as it is.
  std::string_view name() const { return name_; }
  std::size_t columnCount() const { return columns_.size(); }
  // The view's column a written column shows; for the flags column, none of them.
  std::size_t sourceColumn(std::size_t column) const { return columns_[column]; }
  bool holdsFlags(std::size_t column) const { return columns_[column] == titles_.size(); }
  std::string_view title(std::size_t column) const;
  // In Excel's units, the width of a character of its default font.
  double width(std::size_t column) const { return widths_[column]; }
  // What the cell in the view's row `row` (counted from the file's first) and the written column
  // holds when it is not flagged. A history's columns are typed by their fields; a one-record
  // file's value column by each row's field, its heading and name columns are text.
  ValueType type(std::size_t row, std::size_t column) const;

 private:
  std::string_view name_;
  std::span<const std::string_view> titles_;
  std::vector<std::size_t> columns_;  // the flags column as one past the view's last
  std::vector<double> widths_;
  std::span<const FieldSpec> fields_;  // a history's columns, or a one-record file's rows
  bool fieldPerRow_;
  std::size_t valueColumn_;  // one-record files: the view's column of the values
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
