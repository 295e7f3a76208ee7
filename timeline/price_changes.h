#pragma once
// Where a side's unit price of a product changed: a delivery (online or offline) whose
// TR_UNIT_PRICE differs from that of the previous delivery of the same product, in time order.
// A delivery whose product or price is flagged is no step of it.
#include <cstdint>
#include <vector>

#include "side_timeline.h"

namespace vesk::timeline {

struct PriceChange {
  Event delivery;  // the first delivery at the new price
  std::int64_t product = 0;
  std::int64_t before = 0;  // hundredths
  std::int64_t after = 0;   // hundredths
};

std::vector<PriceChange> PriceChanges(const SideTimeline& timeline);

}  // namespace vesk::timeline
