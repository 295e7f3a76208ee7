#pragma once
// Building a row's flags (row_flags.h) while its cells are decoded: the kinds and columns flagged
// so far, and each flag appended to the table's flags text. Used by RowBuilder and the row walks
// only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "field_faults.h"
#include "field_def.h"
#include "row_flags.h"
#include "row_table.h"

namespace vesk::row_building {

// The flags of the row being written. Kept outside RowBuilder, like TextConversion, so that adding
// one hands no call the writer's address.
struct RowFlagsSoFar {
  std::uint64_t columns = 0;
  std::uint8_t kinds = 0;
};

// Appends one flag to the row's flags text, after a ';' unless it is the row's first.
inline void AddFlag(RowTable& rows, RowFlagsSoFar& flags, std::uint8_t kind, std::string_view text,
                    std::string_view fieldName) {
  std::string& buffer = rows.flagsBuffer();
  if (flags.kinds != 0) buffer.push_back(';');
  buffer.append(text);
  buffer.append(fieldName);
  flags.kinds |= kind;
}

// Hands a row's flags to its table and starts the next row's afresh.
inline void MoveFlagsInto(RowTable& rows, RowFlagsSoFar& flags) {
  rows.EndRowFlags(flags.columns, flags.kinds);
  flags = RowFlagsSoFar{};
}

// Flags a field's column with its fault (BadDigits or BadDate).
inline void AddFieldFault(RowTable& rows, RowFlagsSoFar& flags, FieldFault fault, const FieldDef& field,
                          std::size_t column) {
  if (fault == FieldFault::BadDigits) {
    AddFlag(rows, flags, kFlagBadDigits, kBadDigitsFlagText, field.name);
  } else {
    AddFlag(rows, flags, kFlagBadDate, kBadDateFlagText, field.name);
  }
  flags.columns |= std::uint64_t{1} << column;
}

}  // namespace vesk::row_building
