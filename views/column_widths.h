#pragma once
// How wide and how aligned each view draws its columns. Plain data without Qt, so the command line
// can use the same widths (a spreadsheet writer, say); the column titles and what the columns
// hold are the core's (view_kinds.h).
#include <array>
#include <span>

#include "view_kinds.h"

namespace vesk {

enum class Align { Left, Center, Right };

struct ColumnWidths {
  Align align;                  // every column of a view is aligned alike
  std::span<const int> pixels;  // one width per column, in column order
};

namespace column_widths {

// The histories centre their columns: the board's field names are wide, the values narrower.
inline constexpr auto kTransaction = std::to_array<int>({
    250, 250, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200,  // columns 0-15
    200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200,       // columns 16-30
});
inline constexpr auto kFault = std::to_array<int>({250, 250, 200, 200, 200, 200, 200, 200, 200});
inline constexpr auto kDebug = std::to_array<int>({250, 400, 200, 200, 1200, 200});  // FILE_NAME, TEXT wide
// The one-record files are lists, left-aligned: [heading,] name, value.
inline constexpr auto kGroupedFields = std::to_array<int>({250, 400, 150});
inline constexpr auto kFields = std::to_array<int>({400, 150});

}  // namespace column_widths

constexpr ColumnWidths ColumnWidthsOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::Offline:
    case ViewKind::Transactions: return {Align::Center, column_widths::kTransaction};
    case ViewKind::Faults: return {Align::Center, column_widths::kFault};
    case ViewKind::Debug: return {Align::Center, column_widths::kDebug};
    case ViewKind::Config: return {Align::Left, column_widths::kGroupedFields};
    case ViewKind::Totalizer:
    case ViewKind::CalculatorInfo: return {Align::Left, column_widths::kFields};
    case ViewKind::Count: break;
  }
  return {Align::Left, {}};
}

// Every view has a width for each of its columns and no more.
static_assert([] {
  for (const auto& view : AllViews()) {
    if (ColumnWidthsOf(view.kind).pixels.size() != view.columnTitles.size()) return false;
  }
  return true;
}());

}  // namespace vesk
