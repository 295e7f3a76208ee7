#pragma once
// One side of two dumps compared, and what each part of the comparison reads of it. Each part
// (compare_fields.cpp, compare_totals.cpp, compare_records.cpp) appends its differences in the
// order it finds them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "difference.h"
#include "dump.h"

namespace vesk::compare {

struct SidePair {
  const Dump& earlier;
  const Dump& later;
  std::size_t earlierIndex;
  std::size_t laterIndex;
  std::string_view side;
  std::vector<Difference>& out;

  const DumpFile* earlierFile(ViewKind kind) const { return earlier.file(side, kind); }
  const DumpFile* laterFile(ViewKind kind) const { return later.file(side, kind); }

  void Add(ViewKind kind, std::optional<std::size_t> record, std::optional<std::size_t> offset, std::string_view field,
           FieldClass fieldClass, std::string earlierText, std::string laterText, DifferenceCheck check) const {
    out.push_back({earlierIndex, laterIndex, side, kind, record, offset, std::string(field), fieldClass,
                   std::move(earlierText), std::move(laterText), check});
  }
};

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

// Identity, configuration and identification fields.
void CompareFields(const SidePair& pair);
// Totalizer counters going backwards, and the reconciliation of their growth with the deliveries.
void CompareTotals(const SidePair& pair);
// Deliveries and fault records both dumps hold.
void CompareStoredRecords(const SidePair& pair);

}  // namespace vesk::compare
