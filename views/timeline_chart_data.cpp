/*
 * Gathers what the chart draws from one side's timeline: totals, price changes, the time range and
 * a sorted list of product ids whose positions serve as colour indexes.
 */
#include "timeline_chart_data.h"

#include <algorithm>

namespace vesk::ui {

// An id not in the list gives the place where it would be inserted, which can be products.size().
std::size_t TimelineChartData::productIndex(std::int64_t product) const {
  return static_cast<std::size_t>(std::lower_bound(products.begin(), products.end(), product) - products.begin());
}

TimelineChartData MakeChartData(const timeline::SideTimeline& side) {
  TimelineChartData data;
  data.days = timeline::TotalsBy(side, timeline::Period::Day);
  data.hours = timeline::TotalsBy(side, timeline::Period::Hour);
  data.priceChanges = timeline::PriceChanges(side);
  for (const timeline::PeriodTotals& day : data.days) {
    for (const timeline::ProductFigures& product : day.products) data.products.push_back(product.product);
  }
  // std::unique drops only equal neighbours, so the sort must come first: 7, 3, 7 becomes 3, 7.
  std::sort(data.products.begin(), data.products.end());
  data.products.erase(std::unique(data.products.begin(), data.products.end()), data.products.end());
  if (!data.days.empty()) {
    data.first = data.days.front().start;
    data.last = data.days.back().start + timeline::kSecondsPerDay;
  }
  return data;
}

}  // namespace vesk::ui
