// vesklog's --from/--to parsing on any text. Fourteen digits are a raw key, taken as they stand;
// a readable date gives 14 digits naming a real date-time, and reading those digits or their
// long spelling again gives the same bound; the same text is accepted for both bounds or for
// neither; a refused one gives an explanation that vesklog shows on one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "date_argument.h"
#include "captured_stream.h"
#include "fuzz_check.h"
#include "view_command.h"

namespace {

using namespace vesk::cli;

int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsFourteenDigits(std::string_view text) {
  if (text.size() != 14) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsRealDateTime(std::string_view digits) {
  if (!IsFourteenDigits(digits)) return false;
  const int year = Number(digits.substr(0, 4));
  const int month = Number(digits.substr(4, 2));
  const int day = Number(digits.substr(6, 2));
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return false;
  const int days = month == 2 && leap ? 29 : kDays[month - 1];
  return day >= 1 && day <= days && Number(digits.substr(8, 2)) <= 23 && Number(digits.substr(10, 2)) <= 59 &&
         Number(digits.substr(12, 2)) <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DateArgument from = ParseDateArgument(text, DateBound::From);
  const DateArgument to = ParseDateArgument(text, DateBound::To);
  VESK_FUZZ_CHECK(from.ok() == to.ok());
  if (!from.ok()) {
    VESK_FUZZ_CHECK(!IsFourteenDigits(text));
    VESK_FUZZ_CHECK(from.digits.empty());
    // The explanation quotes the text; shown to the user it is still one line.
    vesk::fuzz::CapturedStream err;
    VESK_FUZZ_CHECK(ReportUsageError(err.file(), "--from: " + from.error) == kExitUsage);
    VESK_FUZZ_CHECK(vesk::fuzz::IsOneUsageLine(err.text()));
    return 0;
  }
  if (IsFourteenDigits(text)) {
    // A raw key bound: any digits, the same for both bounds.
    VESK_FUZZ_CHECK(from.digits == text && to.digits == text);
    return 0;
  }
  for (const DateArgument* bound : {&from, &to}) {
    VESK_FUZZ_CHECK(IsRealDateTime(bound->digits));
    const DateArgument again = ParseDateArgument(bound->digits, DateBound::From);
    VESK_FUZZ_CHECK(again.ok() && again.digits == bound->digits);
    // The long form names the same instant.
    const std::string& d = bound->digits;
    const std::string spelled = d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + " " + d.substr(8, 2) +
                                ":" + d.substr(10, 2) + ":" + d.substr(12, 2);
    VESK_FUZZ_CHECK(ParseDateArgument(spelled, DateBound::To).digits == d);
  }
  // Only a date without a time differs between the bounds: the day's first and last second.
  VESK_FUZZ_CHECK(from.digits.compare(to.digits) <= 0);
  VESK_FUZZ_CHECK(from.digits.substr(0, 8) == to.digits.substr(0, 8));
  if (from.digits != to.digits) {
    VESK_FUZZ_CHECK(from.digits.substr(8) == "000000" && to.digits.substr(8) == "235959");
  }
  return 0;
}
