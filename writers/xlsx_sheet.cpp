#include "xlsx_sheet.h"

#include <algorithm>
#include <numeric>

#include "column_widths.h"
#include "row_writer.h"

namespace vesk {
namespace {

// The viewer's pixels in Excel's width units: a character of Excel's default font is 7 pixels
// wide, and a column keeps 5 pixels of margin. Excel takes no column wider than 255.
double ExcelWidth(int pixels) { return std::clamp((pixels - 5) / 7.0, 1.0, 255.0); }

// The viewer has no flags column: room for "cut;bad-digits:TR_AMOUNT" and a little more.
constexpr double kFlagsWidth = 32;

}  // namespace

XlsxSheet::XlsxSheet(const ViewDescriptor& view, SheetColumns columns)
    : name_(view.heading),
      titles_(view.columnTitles),
      columns_(columns.view.begin(), columns.view.end()),
      fields_(view.records != nullptr ? view.records->fields : view.table->fields),
      fieldPerRow_(view.records == nullptr),
      valueColumn_(view.columnTitles.size() - 1) {
  if (columns_.empty()) {
    columns_.resize(titles_.size());
    std::iota(columns_.begin(), columns_.end(), std::size_t{0});
  }
  const auto pixels = ColumnWidthsOf(view.kind).pixels;
  for (const std::size_t column : columns_) widths_.push_back(ExcelWidth(pixels[column]));
  if (columns.flags) {
    columns_.push_back(titles_.size());
    widths_.push_back(kFlagsWidth);
  }
}

std::string_view XlsxSheet::title(std::size_t column) const {
  return holdsFlags(column) ? kFlagsTitle : titles_[columns_[column]];
}

ValueType XlsxSheet::type(std::size_t row, std::size_t column) const {
  if (holdsFlags(column)) return ValueType::Text;
  const std::size_t source = columns_[column];
  if (!fieldPerRow_) return source < fields_.size() ? ValueTypeOf(fields_[source].encoding) : ValueType::Text;
  if (source != valueColumn_ || row >= fields_.size()) return ValueType::Text;
  return ValueTypeOf(fields_[row].encoding);
}

}  // namespace vesk
