#pragma once
// How wide and how aligned each view draws its columns: plain data beside the views' descriptors
// (view_kinds.h), read by the viewer's lists and the workbook writer alike.
#include <array>
#include <span>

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

}  // namespace vesk
