/*
 * Walks the placed events in time order, remembers the last price seen for each product, and
 * records a step when a delivery's price differs from it.
 */
#include "price_changes.h"

#include <map>

namespace vesk::timeline {

std::vector<PriceChange> PriceChanges(const SideTimeline& timeline) {
  std::vector<PriceChange> changes;
  std::map<std::int64_t, std::int64_t> lastPrice;  // by product: a board has a handful
  for (const Event& event : timeline.events()) {
    if (!IsDelivery(event.kind)) continue;
    const DeliveryFigures figures = *timeline.Figures(event);
    if (!figures.product || !figures.price) continue;
    // try_emplace leaves an existing price alone, so `at->second` is still the old one. Prices
    // 705, 705, 720 give one change, 705 to 720.
    const auto [at, first] = lastPrice.try_emplace(*figures.product, *figures.price);
    if (first || at->second == *figures.price) continue;
    changes.push_back({event, *figures.product, at->second, *figures.price});
    at->second = *figures.price;
  }
  return changes;
}

}  // namespace vesk::timeline
