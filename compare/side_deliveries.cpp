/*
 * Collects one side's records file by file and sorts them once at the end; a missing file adds
 * nothing.
 */
#include "side_deliveries.h"

#include <algorithm>

namespace vesk::compare {

std::vector<PlacedDelivery> PlacedDeliveries(const Dump& dump, std::string_view side) {
  std::vector<PlacedDelivery> deliveries;
  for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
    const DumpFile* file = dump.file(side, kind);
    if (file == nullptr) continue;
    deliveries.reserve(deliveries.size() + file->records.size());
    for (std::size_t record = 0; record < file->records.size(); ++record) {
      const HistoryRecord& r = file->records[record];
      if (r.moment == 0) continue;
      deliveries.push_back(
          {r.moment, r.number, r.volume, r.amount, kind, static_cast<std::uint32_t>(record), r.offset});
    }
  }
  // OrderedBefore ignores the kind, so only the stable sort and the loop's offline-first order
  // keep offline ahead when key and number are equal.
  std::stable_sort(deliveries.begin(), deliveries.end(), OrderedBefore);
  return deliveries;
}

}  // namespace vesk::compare
