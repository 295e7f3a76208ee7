/*
 * Puts the dumps in time order, then compares each neighbouring pair, one side at a time,
 * gathering what the three comparisons find in one list.
 */
#include "compare_dumps.h"

#include <algorithm>
#include <numeric>

#include "side_pair.h"
#include "sides.h"

namespace vesk::compare {

bool Comparison::anyFinding() const {
  return std::any_of(differences.begin(), differences.end(), [](const Difference& d) { return IsFinding(d.check); });
}

// The stable partition keeps the order of pairs and sides within the findings and within the rest.
void PutFindingsFirst(std::vector<Difference>& differences) {
  std::stable_partition(differences.begin(), differences.end(), [](const Difference& d) { return IsFinding(d.check); });
}

Comparison CompareDumps(std::vector<Dump> dumps, const CompareOptions& options) {
  Comparison comparison;
  if (!options.asGiven) {
    // The times are taken before any dump is moved, and indices are sorted instead of dumps. Times
    // 30, 10, 30 give the order 1, 0, 2, the tie keeping its given order.
    std::vector<std::uint64_t> latest(dumps.size());
    std::transform(dumps.begin(), dumps.end(), latest.begin(), LatestDelivery);
    std::vector<std::size_t> order(dumps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return latest[a] < latest[b]; });
    comparison.dumps.reserve(dumps.size());
    for (const std::size_t index : order) comparison.dumps.push_back(std::move(dumps[index]));
  } else {
    comparison.dumps = std::move(dumps);
  }
  // Starting at 1 means that no dumps, or a single one, give no differences.
  for (std::size_t later = 1; later < comparison.dumps.size(); ++later) {
    for (const std::string_view side : kSides) {
      if (options.side && *options.side != side) continue;
      const SidePair pair{comparison.dumps[later - 1], comparison.dumps[later], later - 1, later, side,
                          comparison.differences};
      CompareFields(pair);
      CompareTotals(pair);
      CompareStoredRecords(pair);
    }
  }
  return comparison;
}

}  // namespace vesk::compare
