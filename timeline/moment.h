#pragma once
// Moments on the timeline's axis: seconds counted from 1970-01-01 00:00:00 in the board's own
// (local) time, by the proleptic Gregorian calendar, so that a date-time cell's moment, a day's
// start and "ten minutes before" are plain arithmetic. The board keeps no time zone and neither do
// we.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "value_type.h"

namespace vesk::timeline {

using Seconds = std::int64_t;
inline constexpr Seconds kSecondsPerDay = 86400;
inline constexpr Seconds kSecondsPerHour = 3600;

// Days from 1970-01-01 to the civil date (negative before it); any year 0 to 9999.
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

constexpr Seconds MomentOf(const CellDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * kSecondsPerHour + t.minute * 60 + t.second;
}

// The moment a date-time cell's text ("YYYY-MM-DD hh:mm:ss") names; nothing for any other text.
// Whether it is a real moment the row's flags say: the caller reads them first.
std::optional<Seconds> MomentOfCell(std::string_view cellText);

// The first second of the moment's day or hour.
constexpr Seconds FloorTo(Seconds moment, Seconds unit) {
  const Seconds rest = moment % unit;
  return rest < 0 ? moment - rest - unit : moment - rest;
}

// "YYYY-MM-DD hh:mm:ss", as a date-time cell shows it.
std::string MomentText(Seconds moment);
// "YYYY-MM-DD".
std::string DateText(Seconds moment);

}  // namespace vesk::timeline
