#pragma once
// The generator's clock: moments are whole seconds since 2025-01-01 00:00:00, turned into the
// board's date-time parts only when a record is written.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "field_writer.h"
#include "prng.h"

namespace vesk::samplegen {

inline constexpr std::int64_t kYearSeconds = 365LL * 86400;

// The date and time of a moment; exact integer calendar work, the same on every platform.
DateTime ToDateTime(std::int64_t secondsSinceStart);

// count moments spread over about a year, increasing, each at least minGap seconds after the one
// before.
std::vector<std::int64_t> Timeline(Prng& rng, std::size_t count, std::int64_t minGap);

// The board's four-digit BCD counters run 1 ... 9999 and then start again at 1: the value step
// places after start.
constexpr std::uint64_t Counter4(std::uint64_t start, std::size_t step) { return (start - 1 + step) % 9999 + 1; }

}  // namespace vesk::samplegen
