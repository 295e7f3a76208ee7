#pragma once
// The --from / --to arguments: a date or date-time typed by a user, turned into the 14-digit
// YYYYMMDDhhmmss bound the date filter compares against.
#include <optional>
#include <string>
#include <string_view>

#include "date_filter.h"

namespace vesk::cli {

enum class DateBound { From, To };

struct DateArgument {
  std::string digits;  // 14 digits when ok
  std::string error;   // one line for the user when not ok
  bool ok() const { return error.empty(); }
};

// Accepts "YYYY-MM-DD hh:mm:ss" and "YYYY-MM-DD" (a From bound starts at 00:00:00, a To bound ends
// at 23:59:59), whose date must exist in the Gregorian calendar (no month 13, no 30 February) and
// whose time must lie in 00:00:00..23:59:59; and 14 digits YYYYMMDDhhmmss, taken as they stand:
// a raw key bound, compared digit by digit as the filter compares keys, with no calendar check.
DateArgument ParseDateArgument(std::string_view text, DateBound bound);

// The filter of --from and --to: none when neither is given; a missing one is its widest bound.
struct DateRange {
  std::optional<DateFilter> filter;
  std::string error;  // the usage error, one line, when not ok
  bool ok() const { return error.empty(); }
};
DateRange ParseDateRange(const std::optional<std::string>& from, const std::optional<std::string>& to);

// The bounds used when only one of --from and --to is given.
inline constexpr std::string_view kEarliestBound = "00000000000000";
inline constexpr std::string_view kLatestBound = "99991231235959";

}  // namespace vesk::cli
