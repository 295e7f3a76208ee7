#pragma once
// The checks' findings as a table of their own: the types of its columns (record and offset are
// numbers, the rest texts), which a saved workbook and a sorted list both read, and how a
// workbook lays it out.
#include <array>
#include <string_view>

#include "finding_columns.h"
#include "row_export.h"
#include "value_type.h"

namespace vesk::ui {

inline constexpr auto kFindingTypes = [] {
  std::array<ValueType, checks::kFindingColumns.size()> types{};
  types.fill(ValueType::Text);
  types[static_cast<std::size_t>(checks::FindingColumn::Record)] = ValueType::Integer;
  types[static_cast<std::size_t>(checks::FindingColumn::Offset)] = ValueType::Integer;
  return types;
}();
// A workbook's column widths, in characters.
inline constexpr auto kFindingWidths = std::to_array<double>({6, 8, 10, 9, 12, 28, 14, 40, 24});
static_assert(kFindingWidths.size() == checks::kFindingColumns.size());
inline constexpr std::string_view kFindingsSheet = "findings";

inline ExportTable FindingsExportTable() {
  return ExportTable{checks::kFindingColumns, kFindingTypes, kFindingWidths, kFindingsSheet};
}

}  // namespace vesk::ui
