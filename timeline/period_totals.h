#pragma once
// A side's figures per day or per hour, from its placed events: how many deliveries (online and
// offline together), how much volume and amount, per product too, how many of them offline, and
// how many faults and debug records. A value whose cell is flagged counts in no sum; its delivery
// still counts. Only periods with an event are listed, in time order.
#include <cstdint>
#include <span>
#include <vector>

#include "side_timeline.h"

namespace vesk::timeline {

enum class Period { Day, Hour };

constexpr Seconds LengthOf(Period period) { return period == Period::Day ? kSecondsPerDay : kSecondsPerHour; }

struct ProductFigures {
  std::int64_t product = 0;
  std::uint32_t deliveries = 0;
  std::int64_t volume = 0;  // hundredths
  std::int64_t amount = 0;  // hundredths
};

struct PeriodTotals {
  Seconds start = 0;  // the period's first second
  std::uint32_t deliveries = 0;
  std::uint32_t offline = 0;
  std::uint32_t faults = 0;
  std::uint32_t debug = 0;
  std::int64_t volume = 0;  // hundredths
  std::int64_t amount = 0;  // hundredths
  // By product id, ascending; a delivery whose product is flagged is in none.
  std::vector<ProductFigures> products;
};

// The totals of `events` (placed events of `timeline`, in time order: all of them, or a range of
// them) per period.
std::vector<PeriodTotals> TotalsBy(const SideTimeline& timeline, Period period, std::span<const Event> events);
inline std::vector<PeriodTotals> TotalsBy(const SideTimeline& timeline, Period period) {
  return TotalsBy(timeline, period, timeline.events());
}

}  // namespace vesk::timeline
