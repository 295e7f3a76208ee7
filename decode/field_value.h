#pragma once
// A one-record file's field value as its view shows it, where the file gives one: the comparison
// of visits, the overview and the report all read fields of the configuration, identification and
// totalizer files this way.
#include <cstddef>
#include <optional>
#include <string_view>

#include "row_flags.h"
#include "row_table.h"
#include "view_kinds.h"

namespace vesk {

// The value cell of a one-record file's row (a field), or nothing when the row is not there or
// its flags say the value is none (an erased file, a field past a short file's end, bad digits).
inline std::optional<std::string_view> FieldValue(const RowTable& rows, std::size_t row) {
  if (row >= rows.rowCount() || rows.columnCount() == 0) return std::nullopt;
  const std::size_t value = rows.columnCount() - 1;
  if ((rows.flagKinds(row) & (kFlagErased | kFlagCut)) != 0 || (rows.flaggedColumns(row) >> value & 1u) != 0) {
    return std::nullopt;
  }
  return rows.cell(row, value);
}

// A field's index in kind's layout (a one-record view's row), by the field's name.
inline std::optional<std::size_t> FieldRow(ViewKind kind, std::string_view name) {
  const auto fields = Describe(kind).fields();
  for (std::size_t row = 0; row < fields.size(); ++row) {
    if (fields[row].name == name) return row;
  }
  return std::nullopt;
}

}  // namespace vesk
