/*
 * Sums a side's events into periods in one pass: each event's time is floored to its day or hour,
 * a new period opens when that start changes, and the event is added to the last period.
 * Deliveries also go into a product list kept sorted by id.
 */
#include "period_totals.h"

#include <algorithm>

namespace vesk::timeline {
namespace {

void AddDelivery(PeriodTotals& totals, const DeliveryFigures& figures, bool offline) {
  ++totals.deliveries;
  if (offline) ++totals.offline;
  if (figures.volume) totals.volume += *figures.volume;
  if (figures.amount) totals.amount += *figures.amount;
  if (!figures.product) return;
  auto& products = totals.products;
  // Finds the product's place by id; a new one is inserted right there, which keeps the list
  // ascending as DayRows needs it when it walks the list beside its columns.
  auto at = std::lower_bound(products.begin(), products.end(), *figures.product,
                             [](const ProductFigures& p, std::int64_t id) { return p.product < id; });
  if (at == products.end() || at->product != *figures.product) {
    at = products.insert(at, ProductFigures{});
    at->product = *figures.product;
  }
  ++at->deliveries;
  if (figures.volume) at->volume += *figures.volume;
  if (figures.amount) at->amount += *figures.amount;
}

}  // namespace

std::vector<PeriodTotals> TotalsBy(const SideTimeline& timeline, Period period, std::span<const Event> events) {
  const Seconds length = LengthOf(period);
  std::vector<PeriodTotals> totals;
  for (const Event& event : events) {
    const Seconds start = FloorTo(event.time, length);
    // Only the last period is compared, so events out of time order would open the same period
    // twice.
    if (totals.empty() || totals.back().start != start) {
      totals.emplace_back();
      totals.back().start = start;
    }
    PeriodTotals& current = totals.back();
    switch (event.kind) {
      case EventKind::Offline:
      // Figures gives nothing for kinds that are not deliveries, so it is dereferenced in these
      // two cases only.
      case EventKind::Delivery: AddDelivery(current, *timeline.Figures(event), event.kind == EventKind::Offline); break;
      case EventKind::Fault: ++current.faults; break;
      case EventKind::Debug: ++current.debug; break;
    }
  }
  return totals;
}

}  // namespace vesk::timeline
