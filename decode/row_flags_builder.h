#pragma once
// Building a row's flags (row_flags.h) while its cells are decoded: the kinds and columns flagged
// so far, and a mark in the table for each faulty field. Used by RowBuilder and the row walks only.
#include <cstddef>
#include <cstdint>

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

// Notes a flag of the whole row (kFlagErased, kFlagCut).
inline void AddRowFlag(RowFlagsSoFar& flags, std::uint8_t kind) { flags.kinds |= kind; }

// Hands a row's flags to its table and starts the next row's afresh.
inline void MoveFlagsInto(RowTable& rows, RowFlagsSoFar& flags) {
  rows.EndRowFlags(flags.columns, flags.kinds);
  flags = RowFlagsSoFar{};
}

// Flags a field's column with its fault (BadDigits or BadDate).
inline void AddFieldFault(RowTable& rows, RowFlagsSoFar& flags, FieldFault fault, const FieldDef& field,
                          std::size_t column) {
  const std::uint8_t kind = fault == FieldFault::BadDigits ? kFlagBadDigits : kFlagBadDate;
  rows.AddFlagMark(FlagMark{&field, kind, static_cast<std::uint8_t>(column)});
  flags.kinds |= kind;
  flags.columns |= std::uint64_t{1} << column;
}

}  // namespace vesk::row_building
