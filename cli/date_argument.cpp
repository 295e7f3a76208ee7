/*
 * Turns the typed --from and --to texts into 14-digit bounds for the date filter. Each text is
 * either taken as a raw key or matched against one of two shapes, filled up to 14 digits and
 * checked against calendar and clock. The two bounds are then paired, an absent one taking its
 * widest value, and tested for order.
 */
#include "date_argument.h"

#include <fmt/format.h>

namespace vesk::cli {
namespace {

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Expects digits only; the callers pass at most four, so the value cannot overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; ParseDateArgument tests it before
// calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Matches text against a shape in which '9' stands for a digit and every other character for
// itself, and collects the digits.
bool MatchShape(std::string_view text, std::string_view shape, std::string& digits) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == '9') {
      if (text[i] < '0' || text[i] > '9') return false;
      digits.push_back(text[i]);
    } else if (text[i] != shape[i]) {
      return false;
    }
  }
  return true;
}

DateArgument Failed(std::string_view text, std::string_view why) {
  return {{}, fmt::format("invalid date \"{}\": {}", text, why)};
}

}  // namespace

DateArgument ParseDateArgument(std::string_view text, DateBound bound) {
  std::string digits;
  digits.reserve(14);
  if (text.size() == 14 && AllDigits(text)) {
    // A raw key, compared digit by digit like the records' keys: no calendar, so that a slot of
    // zeros or a garbled date can be selected on purpose.
    digits.assign(text);
    return {std::move(digits), {}};
  }
  // A failed match can leave digits behind, so they are cleared before the second shape is tried.
  if (MatchShape(text, "9999-99-99 99:99:99", digits)) {
    // complete already
  } else if (digits.clear(), MatchShape(text, "9999-99-99", digits)) {
    // "2024-03-05" becomes 20240305000000 as a From bound and 20240305235959 as a To bound.
    digits.append(bound == DateBound::From ? "000000" : "235959");
  } else {
    return Failed(text, "expected \"YYYY-MM-DD hh:mm:ss\", \"YYYY-MM-DD\" or 14 digits YYYYMMDDhhmmss");
  }

  // A view into digits, so it must not be used once digits is moved into the result.
  const std::string_view d = digits;
  const int year = Number(d.substr(0, 4));
  const int month = Number(d.substr(4, 2));
  const int day = Number(d.substr(6, 2));
  if (month < 1 || month > 12) return Failed(text, "the month must be 01 to 12");
  if (day < 1 || day > DaysInMonth(year, month)) {
    return Failed(text, fmt::format("{:04}-{:02} has no day {:02}", year, month, day));
  }
  if (Number(d.substr(8, 2)) > 23 || Number(d.substr(10, 2)) > 59 || Number(d.substr(12, 2)) > 59) {
    return Failed(text, "the time must lie between 00:00:00 and 23:59:59");
  }
  return {std::move(digits), {}};
}

DateRange ParseDateRange(const std::optional<std::string>& from, const std::optional<std::string>& to) {
  DateRange range;
  if (!from && !to) return range;
  DateFilter filter{std::string(kEarliestBound), std::string(kLatestBound)};
  if (from) {
    DateArgument parsed = ParseDateArgument(*from, DateBound::From);
    if (!parsed.ok()) return {std::nullopt, "--from: " + parsed.error};
    filter.start = std::move(parsed.digits);
  }
  if (to) {
    DateArgument parsed = ParseDateArgument(*to, DateBound::To);
    if (!parsed.ok()) return {std::nullopt, "--to: " + parsed.error};
    filter.end = std::move(parsed.digits);
  }
  // Both have 14 digits, so text order is time order; equal bounds pass. The test also covers a
  // lone --from: the raw key 99999999999999 lies beyond kLatestBound and is rejected.
  if (filter.start > filter.end) {
    return {std::nullopt, fmt::format("--from {} is later than --to {}", from.value_or(filter.start), to.value_or(filter.end))};
  }
  range.filter = std::move(filter);
  return range;
}

}  // namespace vesk::cli
