#pragma once
// A field table describes a one-record file (configuration, totalizer, identification): one record
// at the start of the file, its fields back to back, each shown as one row: [heading,] name, value.
#include <cstddef>
#include <span>
#include <string_view>

#include "field_def.h"

namespace vesk {

// A run of fields under one heading, from the field named first up to the next group's first.
struct FieldGroup {
  std::string_view heading;  // "液压配置数据"
  std::string_view firstField;
};

struct FieldTable {
  std::size_t recordSize;
  std::span<const FieldDef> fields;
  // In field order; a table with groups is shown with a heading column first, one without has none.
  std::span<const FieldGroup> groups;
};

// True when the fields fill the record back to back (FieldsFillRecord) and the groups, if any,
// start at the first field and each at a later field than the one before: each table checks
// itself with a static_assert.
constexpr bool IsWellFormed(const FieldTable& table) {
  if (!FieldsFillRecord(table.fields, table.recordSize)) return false;
  std::size_t field = 0;
  for (std::size_t group = 0; group < table.groups.size(); ++group) {
    while (field < table.fields.size() && table.fields[field].name != table.groups[group].firstField) ++field;
    if (field == table.fields.size() || (group == 0 && field != 0)) return false;
    ++field;
  }
  return true;
}

}  // namespace vesk
