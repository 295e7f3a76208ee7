#pragma once
// Dumps of one dispenser read at several visits, compared each with the next: identity and
// configuration, totalizers, the reconciliation of their growth with the deliveries in between,
// and the records both dumps hold.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "difference.h"
#include "dump.h"

namespace vesk::compare {

struct CompareOptions {
  std::optional<std::string> side;  // "A" or "B"; both when not given
  bool asGiven = false;             // keep the dumps in the order given rather than by time
};

struct Comparison {
  std::vector<Dump> dumps;  // in the order compared: each with the next
  std::vector<Difference> differences;
  bool anyFinding() const;
};

// Orders the dumps (by each one's latest delivery, the order given where they tie, unless
// asGiven) and compares each with the next. Per pair and side, the differences come in the order
// identity and configuration, totalizers and reconciliation, stored records.
Comparison CompareDumps(std::vector<Dump> dumps, const CompareOptions& options);

}  // namespace vesk::compare
