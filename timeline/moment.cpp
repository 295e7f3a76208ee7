/*
 * Turns cell texts into seconds on the timeline's axis and seconds back into text. Both text
 * functions floor the moment to its day, let CivilFromDays find the date, and MomentText takes the
 * clock time from what is left over.
 */
#include "moment.h"

#include <cstdio>

namespace vesk::timeline {
namespace {

struct Civil {
  int year, month, day;
};

// The inverse of DaysFromCivil.
constexpr Civil CivilFromDays(std::int64_t days) {
  // Counts days from 0000-03-01, so that a leap day ends its year. Day 11017 becomes 730485, which
  // is era 5, day 0 of 146097: year 2000, mp 0 (March), day 1.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On an era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11017).year == 2000 && CivilFromDays(11017).month == 3);
// This date lies just before the shifted origin, so it exercises the rounding of negative days to
// era -1.
static_assert(CivilFromDays(DaysFromCivil(0, 2, 29)).day == 29);

}  // namespace

std::optional<Seconds> MomentOfCell(std::string_view cellText) {
  const auto value = ParseCellValue(cellText, ValueType::DateTime);
  if (!value) return std::nullopt;
  return MomentOf(value->moment);
}

std::string MomentText(Seconds moment) {
  // Flooring, unlike plain division, keeps inDay from going negative: moment -1 gives day -86400
  // and inDay 86399, shown as 1969-12-31 23:59:59.
  const Seconds day = FloorTo(moment, kSecondsPerDay);
  const Civil date = CivilFromDays(day / kSecondsPerDay);
  const Seconds inDay = moment - day;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                              static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                              static_cast<int>(inDay % 60));
  return std::string(text, static_cast<std::size_t>(n));
}

std::string DateText(Seconds moment) {
  const Civil date = CivilFromDays(FloorTo(moment, kSecondsPerDay) / kSecondsPerDay);
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return std::string(text, static_cast<std::size_t>(n));
}

}  // namespace vesk::timeline
