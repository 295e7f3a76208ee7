/*
 * Supplies the generator's moments: Timeline draws increasing second counts, and ToDateTime turns
 * one of them into calendar parts counted from the start of 2025.
 */
#include "calendar.h"

#include <algorithm>
#include <chrono>

namespace vesk::samplegen {

// Splits off whole days first, then the clock time: 90061 seconds are one day and 3661 seconds, so
// 2025-01-02 01:01:01.
DateTime ToDateTime(std::int64_t secondsSinceStart) {
  using namespace std::chrono;
  const sys_seconds at = sys_days{year{2025} / January / 1} + seconds{secondsSinceStart};
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

std::vector<std::int64_t> Timeline(Prng& rng, std::size_t count, std::int64_t minGap) {
  std::vector<std::int64_t> times;
  times.reserve(count);
  // A mean of at least 2 * minGap keeps the shortest step, mean / 2, from falling below minGap.
  // For 1000 moments and a gap of 30 the mean is 31536, with steps from 15768 to 47304. The inner
  // max avoids dividing by zero when count is 0.
  const std::int64_t mean = std::max<std::int64_t>(2 * minGap, kYearSeconds / static_cast<std::int64_t>(std::max<std::size_t>(count, 1)));
  std::int64_t at = static_cast<std::int64_t>(rng.Between(std::uint64_t{6 * 3600}, std::uint64_t{9 * 3600}));
  for (std::size_t i = 0; i < count; ++i) {
    times.push_back(at);
    at += static_cast<std::int64_t>(rng.Between(static_cast<std::uint64_t>(mean / 2), static_cast<std::uint64_t>(mean * 3 / 2)));
  }
  return times;
}

}  // namespace vesk::samplegen
