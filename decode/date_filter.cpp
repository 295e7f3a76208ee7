/*
 * Builds the digit text of a filter bound. Zero-padding every part, from year down to second,
 * makes byte order agree with time order for four-digit years.
 */
#include "date_filter.h"

#include <charconv>

namespace vesk {
namespace {

// "%0*d": at least `width` digits, zero-padded; a minus sign comes first as printf puts it.
void AppendPadded(std::string& out, int value, int width) {
  char digits[16];
  const bool negative = value < 0;
  // Widened first, because the lowest int has no positive int counterpart.
  const auto magnitude = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const auto count = static_cast<int>(end - digits);
  if (negative) out.push_back('-');
  // The sign counts towards the width: -5 at width 4 gives "-005".
  for (int i = count + (negative ? 1 : 0); i < width; ++i) out.push_back('0');
  out.append(digits, end);
}

}  // namespace

std::string FilterText(int year, int month, int day, int hour, int minute, int second) {
  std::string text;
  text.reserve(14);
  AppendPadded(text, year, 4);
  AppendPadded(text, month, 2);
  AppendPadded(text, day, 2);
  AppendPadded(text, hour, 2);
  AppendPadded(text, minute, 2);
  AppendPadded(text, second, 2);
  return text;
}

}  // namespace vesk
