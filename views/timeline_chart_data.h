#pragma once
// What the timeline's chart draws, worked out once per query so that painting a frame while the
// user zooms or pans only looks up the buckets in sight: the side's figures per day and per hour,
// the products delivered (each keeps its colour at every zoom) and the price changes.
#include <cstdint>
#include <vector>

#include "period_totals.h"
#include "price_changes.h"
#include "side_timeline.h"

namespace vesk::ui {

struct TimelineChartData {
  std::vector<timeline::PeriodTotals> days;
  std::vector<timeline::PeriodTotals> hours;
  std::vector<std::int64_t> products;  // every product id in the totals, ascending
  std::vector<timeline::PriceChange> priceChanges;  // in time order
  // From the first day's start to the last day's end; both 0 without any placed event.
  timeline::Seconds first = 0;
  timeline::Seconds last = 0;

  bool empty() const { return days.empty(); }
  const std::vector<timeline::PeriodTotals>& totals(timeline::Period period) const {
    return period == timeline::Period::Day ? days : hours;
  }
  // The product's place in `products`, its colour's index.
  std::size_t productIndex(std::int64_t product) const;
};

TimelineChartData MakeChartData(const timeline::SideTimeline& side);

}  // namespace vesk::ui
