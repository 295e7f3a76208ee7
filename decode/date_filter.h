#pragma once
// The date range filter of the history views. Keys and bounds are digit texts compared byte by
// byte, not dates: a key that lost its leading zeros is compared as it is, and an empty key (an
// all-zero date-time) sorts before every bound, so a filter never shows it.
#include <string>
#include <string_view>

namespace vesk {

struct DateFilter {
  std::string start;  // 14 digits YYYYMMDDhhmmss, inclusive
  std::string end;    // 14 digits YYYYMMDDhhmmss, inclusive
};

// Inclusive on both ends; a start later than the end lets nothing through.
inline bool PassesDateFilter(std::string_view key, const DateFilter& filter) {
  return !(key < std::string_view(filter.start)) && !(key > std::string_view(filter.end));
}

// "%04d%02d%02d%02d%02d%02d" of a picker's date and time.
std::string FilterText(int year, int month, int day, int hour, int minute, int second);

}  // namespace vesk
