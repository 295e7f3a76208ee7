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
#include "field_value.h"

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

// Identity, configuration and identification fields.
void CompareFields(const SidePair& pair);
// Totalizer counters going backwards, and the reconciliation of their growth with the deliveries.
void CompareTotals(const SidePair& pair);
// Deliveries and fault records both dumps hold.
void CompareStoredRecords(const SidePair& pair);

}  // namespace vesk::compare
