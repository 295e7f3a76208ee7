#pragma once
// A record layout describes a history file (transactions, faults, debug trace): fixed-size records
// back to back from offset 0, each shown as one row. Each field is one column, titled with its
// name; the bytes no field names are never read.
#include <cstddef>
#include <span>

#include "field_def.h"
#include "row_flags.h"

namespace vesk {

struct RecordLayout {
  std::size_t recordSize;
  std::span<const FieldDef> fields;
  // The date-time field whose digits the date filter compares (FieldNamed(fields, "...")); a
  // layout without one has no date filter.
  const FieldDef* dateKey;
};

// True when the fields lie inside the record (FieldsLieInside), are few enough for a row's flag
// mask, and the date key, if any, is one of them and a date-time: each layout checks itself with a
// static_assert.
constexpr bool IsWellFormed(const RecordLayout& layout) {
  if (!FieldsLieInside(layout.fields, layout.recordSize) || layout.fields.size() > kMaxFlaggedColumns) return false;
  if (layout.dateKey == nullptr) return true;
  for (const auto& field : layout.fields) {
    if (&field == layout.dateKey) return field.encoding == CellEncoding::DateTime;
  }
  return false;
}

}  // namespace vesk
