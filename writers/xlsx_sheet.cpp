#include "xlsx_sheet.h"

#include <algorithm>

namespace vesk {
namespace {

// The viewer's pixels in Excel's width units: a character of Excel's default font is 7 pixels
// wide, and a column keeps 5 pixels of margin. Excel takes no column wider than 255.
double ExcelWidth(int pixels) { return std::clamp((pixels - 5) / 7.0, 1.0, 255.0); }

// The viewer has no flags column: room for "cut;bad-digits:TR_AMOUNT" and a little more.
constexpr double kFlagsWidth = 32;

}  // namespace

XlsxSheet::XlsxSheet(const ViewDescriptor& view, std::optional<ColumnPlan> plan)
    : name_(view.heading), view_(&view), plan_(plan ? std::move(*plan) : ColumnPlan(view.columnTitles)) {
  const auto pixels = view.widths.pixels;
  for (std::size_t column = 0; column < plan_.size(); ++column) {
    widths_.push_back(plan_.holdsFlags(column) ? kFlagsWidth : ExcelWidth(pixels[plan_.sourceColumn(column)]));
  }
}

XlsxSheet::XlsxSheet(std::string_view name, ColumnPlan plan, std::span<const ValueType> types,
                     std::span<const double> widths)
    : name_(name), view_(nullptr), columnTypes_(types.begin(), types.end()), plan_(std::move(plan)) {
  for (std::size_t column = 0; column < plan_.size(); ++column) {
    widths_.push_back(plan_.holdsFlags(column) ? kFlagsWidth : widths[plan_.sourceColumn(column)]);
  }
}

ValueType XlsxSheet::type(std::size_t row, std::size_t column) const {
  if (plan_.holdsFlags(column)) return ValueType::Text;
  if (view_ == nullptr) return columnTypes_[plan_.sourceColumn(column)];
  return view_->cellType(row, plan_.sourceColumn(column));
}

}  // namespace vesk
